/*
 * Keeps the screen's size, orientation and sleep time-out as plain values; the setters store what
 * they are given and trigger nothing.
 */
#pragma once
// The device screen: size in pixels, orientation and the sleep time-out.
namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
public:
    // Both special values are negative, so they share one int with time-outs of zero or more.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    float width() const { return m_width; }
    float height() const { return m_height; }
    void setSize(float width, float height) {
        m_width = width;
        m_height = height;
    }
    ScreenOrientation orientation() const { return m_orientation; }
    void setOrientation(ScreenOrientation o) { m_orientation = o; }
    int sleepTimeout() const { return m_sleepTimeout; }
    void setSleepTimeout(int timeout) { m_sleepTimeout = timeout; }

private:
    // Both sizes are zero until setSize() is called, so don't divide by them before that.
    float m_width = 0;
    float m_height = 0;
    ScreenOrientation m_orientation = ScreenOrientation::Portrait;
    int m_sleepTimeout = kSystemSetting;
};

} // namespace engine
