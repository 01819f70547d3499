/*
 * Queues dialogs and shows the one at the front of m_waiting. draw() lays that dialog out and
 * keeps the result in m_drawn, and press() tests clicks against exactly those rectangles. A click
 * or key that decides the dialog goes through answer(), which removes it, forgets its layout and
 * only then calls the asker back.
 */
#include "app/overlay/DialogOverlay.h"

#include "engine/render/Letterbox.h"
#include "engine/render/OverlayCanvas.h"

#include <algorithm>

namespace app::overlay {
namespace {

constexpr engine::Color kDim{0, 0, 0, 0.55f};
constexpr engine::Color kPanel{0.95f, 0.95f, 0.97f, 1};
constexpr engine::Color kFrame{0.35f, 0.37f, 0.45f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kButton{0.2f, 0.42f, 0.85f, 1};
constexpr engine::Color kButtonText{1, 1, 1, 1};
constexpr float kPanelShare = 0.84f;    // of the area's width
constexpr float kMarginShare = 0.06f;   // of the panel's width
constexpr float kTitleShare = 0.036f;   // of the area's height: the title's largest size
constexpr float kMessageShare = 0.028f; // the message's
constexpr float kButtonShare = 0.07f;   // a button's height
constexpr int kTitleLines = 2;          // lines the title and the message may take
constexpr int kMessageLines = 5;

} // namespace

// Stacks margin, title, half a margin, message, margin, buttons, margin. The width is a fixed
// share of the area but the height follows the fitted texts, so both texts are fitted before the
// panel can be centred.
DialogOverlay::Layout DialogOverlay::layout(const DialogRequest& request, engine::Vec2 areaSize,
                                            const engine::GuiTextFit::Measure& measure) {
    using engine::GuiTextFit;
    Layout result;
    const float width = areaSize.x * kPanelShare;
    const float margin = width * kMarginShare;
    const float inner = width - 2 * margin;
    const float titleSize = areaSize.y * kTitleShare;
    const float messageSize = areaSize.y * kMessageShare;
    // The box allows every line at the largest size, but only the lines used count towards the
    // height: in an area 1000 high, a title that fits on one line at size 36 takes 36 pixels, not
    // 72.
    result.title =
        GuiTextFit::fit(request.title, {inner, titleSize * kTitleLines}, titleSize, measure);
    result.message = GuiTextFit::fit(request.message, {inner, messageSize * kMessageLines},
                                     messageSize, measure);
    const float titleHeight = static_cast<float>(result.title.lines) * result.title.fontSize;
    const float messageHeight = static_cast<float>(result.message.lines) * result.message.fontSize;
    const float buttonHeight = areaSize.y * kButtonShare;
    const float height =
        margin + titleHeight + margin / 2 + messageHeight + margin + buttonHeight + margin;
    result.panel = {(areaSize.x - width) / 2, (areaSize.y - height) / 2, width, height};
    const float middle = areaSize.x / 2;
    float y = result.panel.y + margin;
    result.titleAt = {middle, y + titleHeight / 2};
    y += titleHeight + margin / 2;
    result.messageAt = {middle, y + messageHeight / 2};
    y += messageHeight + margin;
    // At least 1, so that a request without buttons does not divide by zero below.
    const auto count = static_cast<float>(std::max<size_t>(request.buttons.size(), 1));
    const float gap = margin / 2;
    // In an area 1000 wide the margin is 50.4, the inner width 739.2 and the gap 25.2, so two
    // buttons get (739.2 - 25.2) / 2 = 357 each.
    const float buttonWidth = (inner - gap * (count - 1)) / count;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        result.buttons.push_back(
            {result.panel.x + margin + static_cast<float>(i) * (buttonWidth + gap), y, buttonWidth,
             buttonHeight});
    }
    return result;
}

void DialogOverlay::open(DialogRequest request, Answer answer) {
    // Has to come before the push, after which up() is true in any case. A dialog that queues
    // behind another is reported when answer() brings it to the front.
    m_cameUp = m_cameUp || !up();
    m_waiting.push_back({std::move(request), std::move(answer)});
}

bool DialogOverlay::update() {
    const bool cameUp = m_cameUp;
    m_cameUp = false;
    return cameUp;
}

bool DialogOverlay::press(engine::Vec2 areaPoint) {
    if (!up()) {
        return false;
    }
    // No button has been on screen yet, so the press is swallowed without choosing anything.
    if (!m_drawn) {
        return true;
    }
    const std::vector<DialogRequest::Button>& buttons = shown()->buttons;
    for (size_t i = 0; i < m_drawn->buttons.size() && i < buttons.size(); ++i) {
        if (m_drawn->buttons[i].contains(areaPoint)) {
            answer(buttons[i].answer);
            // answer() has destroyed the request behind `buttons` and emptied m_drawn, so the loop
            // must not test its condition again.
            break;
        }
    }
    return true;
}

// Needs no layout, so unlike a click a key can answer a dialog before it is first drawn. Enter on
// a dialog without buttons is taken but does nothing.
bool DialogOverlay::key(engine::ControlKey key) {
    if (!up()) {
        return false;
    }
    const DialogRequest& request = *shown();
    if (key == engine::ControlKey::Escape) {
        answer(request.escapeAnswer);
    } else if (key == engine::ControlKey::Enter && !request.buttons.empty()) {
        answer(request.buttons.front().answer);
    }
    return true;
}

void DialogOverlay::answer(int chosen) {
    // Moved out first because pop_front() destroys the entry. The reply runs last, when the queue
    // and flags are settled, so it may itself open another dialog.
    const Answer reply = std::move(m_waiting.front().answer);
    m_waiting.pop_front();
    m_drawn.reset();
    m_cameUp = up(); // the next one comes up
    if (reply) {
        reply(chosen);
    }
}

void DialogOverlay::draw(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    const DialogRequest* request = shown();
    if (!request) {
        return;
    }
    const engine::Vec2 area{static_cast<float>(box.width()), static_cast<float>(box.height())};
    const engine::GuiTextFit::Measure measure = canvas.textMeasure();
    // Laid out anew on each draw, so the buttons that press() tests follow a change of the area's
    // size.
    m_drawn = layout(*request, area, measure);
    canvas.fillRect({0, 0, area.x, area.y}, kDim);
    canvas.fillRect(m_drawn->panel, kPanel);
    canvas.outlineRect(m_drawn->panel, kFrame);
    canvas.drawLabel(m_drawn->title.text, m_drawn->titleAt,
                     engine::TextStyle::centred(m_drawn->title.fontSize, kInk));
    canvas.drawLabel(m_drawn->message.text, m_drawn->messageAt,
                     engine::TextStyle::centred(m_drawn->message.fontSize, kInk));
    for (size_t i = 0; i < m_drawn->buttons.size(); ++i) {
        const engine::Rect& rect = m_drawn->buttons[i];
        canvas.fillRect(rect, kButton);
        const engine::GuiTextFit::Fitted label =
            engine::GuiTextFit::buttonLabel(rect, request->buttons[i].text, measure);
        canvas.drawLabel(label.text, {rect.x + rect.width / 2, rect.y + rect.height / 2},
                         engine::TextStyle::centred(label.fontSize, kButtonText));
    }
}

} // namespace app::overlay
