#pragma once
// What every way of running the game offers the run that drives it: headless
// (HeadlessFrontEnd), a desktop window (SdlFrontEnd) or a browser page (WebFrontEnd). Each
// steps the world once per frame, in the same order: the frame hooks' start, the input
// (queued on the world's pointer), the step unless paused, the drawing.
namespace engine {

class FrameHooks;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // One frame; false once the run has ended.
    virtual bool frame() = 0;
    // The game quit or the window or page closed.
    virtual bool ended() const = 0;
    // The window is unfocused or minimised, the page hidden: frames do not step the world.
    virtual bool paused() const = 0;
    // Null removes them; the hooks must outlive the front end or be removed first.
    virtual void setHooks(FrameHooks* hooks) = 0;
    // Lets go of the pointer and keys at once, for when something else (a dialog, an
    // overlay) takes the input and their releases would never arrive.
    virtual void letGo() = 0;
};

} // namespace engine
