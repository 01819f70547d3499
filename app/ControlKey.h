#pragma once
// The keys the game answers to, whichever front end reads them: Space and Enter press the
// race's touch area, Escape presses the visible back or quit button (in a race the pause
// button, or continue on the pause panel), P pauses and continues a race; while a dialog
// is up, Enter answers it with its first button and Escape dismisses it.
namespace app {

enum class ControlKey { Space, Enter, Escape, Pause };

} // namespace app
