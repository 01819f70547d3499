#pragma once
// The keys the game answers to, whichever front end reads them: Space and Enter press the
// race's touch area (or answer a dialog with its first button), Escape presses the
// visible back or quit button (or dismisses a dialog).
namespace app {

enum class ControlKey { Space, Enter, Escape };

} // namespace app
