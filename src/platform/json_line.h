// JSON as the scripted mode and the page print it: one line, and bytes of a
// file name that are not UTF-8 replaced rather than refused.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

inline std::string JsonLine(const nlohmann::json &j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
