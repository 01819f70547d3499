/*
 * Gives callers of the logger one spelling for each of these names. The strings themselves reach
 * the sink, so editing one changes what is recorded.
 */
#pragma once
// The logger's predefined event and parameter names.
namespace platform::analytics {

inline constexpr char kEventLogin[] = "login";
inline constexpr char kEventPostScore[] = "post_score";
inline constexpr char kEventJoinGroup[] = "join_group";
inline constexpr char kEventLevelUp[] = "level_up";

inline constexpr char kParameterScore[] = "score";
inline constexpr char kParameterGroupId[] = "group_id";
inline constexpr char kParameterLevel[] = "level";
inline constexpr char kParameterCharacter[] = "character";

} // namespace platform::analytics
