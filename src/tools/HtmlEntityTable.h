#pragma once

#include <span>
#include <string_view>

// The named character references of HTML ("amp;", "eacute;", the legacy "eacute" written
// without its semicolon, ...) with the one or two characters each stands for.
struct HtmlEntity {
  std::string_view name;  // without the "&"; with the ";" where the name has one
  char32_t first;
  char32_t second;  // 0 for a single character
};

// All of them, sorted by name.
std::span<const HtmlEntity> fctHtmlEntities();

// The reference of exactly this name, or nullptr.
const HtmlEntity* fctFindHtmlEntity(std::string_view name);
