#pragma once
// Text helpers shared by the report's writers: numbers with a fixed number of decimals
// (the same bytes on every run, whatever the locale) and escaping for HTML and JSON.
#include <string>
#include <string_view>

namespace app::balance::text {

// Empty for NaN.
std::string fixed(double value, int decimals);
std::string html(std::string_view raw);
// A JSON string literal, quotes included.
std::string json(std::string_view raw);

} // namespace app::balance::text
