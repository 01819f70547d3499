#pragma once
// The keys the game answers to beside the pointer, whichever front end reads them: Space
// and Enter press the race's touch area, Escape the visible back or quit button (in a race
// the pause button, or continue on the pause panel), P pauses and continues a race; while a
// dialog is up, Enter answers it with its first button and Escape dismisses it. Each
// backend translates its own key codes into these; a new key is one more name here and
// one more case in each translation.
namespace engine {

enum class ControlKey { Space, Enter, Escape, Pause };

} // namespace engine
