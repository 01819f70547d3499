#pragma once
// How the lines of a multi-line text line up with each other.
namespace engine {

enum class TextAlignment { Left, Center, Right };

} // namespace engine
