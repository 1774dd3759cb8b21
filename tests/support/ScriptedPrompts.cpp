#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

ScriptedPrompts::ScriptedPrompts() { previous_ = installPromptService(this); }

ScriptedPrompts::~ScriptedPrompts() { installPromptService(previous_); }

ScriptedPrompts& ScriptedPrompts::answer(PromptAnswer a) {
  script_.emplace_back(Kind::Message, a);
  return *this;
}
ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<QString> text) {
  script_.emplace_back(Kind::Input, std::move(text));
  return *this;
}
ScriptedPrompts& ScriptedPrompts::answerFiles(QStringList paths) {
  script_.emplace_back(Kind::Files, std::move(paths));
  return *this;
}
ScriptedPrompts& ScriptedPrompts::answerFolder(QString folder) {
  script_.emplace_back(Kind::Folder, std::move(folder));
  return *this;
}

template <typename T>
std::optional<T> ScriptedPrompts::next(Kind kind) {
  if (script_.empty()) return std::nullopt;
  if (script_.front().first != kind) {
    ADD_FAILURE() << "prompt of another kind than the script expected";
    return std::nullopt;
  }
  T value = std::get<T>(script_.front().second);
  script_.pop_front();
  return value;
}

PromptAnswer ScriptedPrompts::message(const MessagePrompt& prompt) {
  const auto scripted = next<PromptAnswer>(Kind::Message);
  shown_.push_back({Kind::Message, prompt.title, prompt.text, prompt.icon, prompt.buttons, scripted.has_value()});
  return scripted.value_or(defaultAnswerOf(prompt));
}

std::optional<QString> ScriptedPrompts::input(const InputPrompt& prompt) {
  const auto scripted = next<std::optional<QString>>(Kind::Input);
  shown_.push_back(
      {Kind::Input, prompt.title, prompt.text, PromptIcon::None, PromptButtons::OkCancel, scripted.has_value()});
  return scripted.value_or(std::nullopt);
}

QStringList ScriptedPrompts::files(const FilePrompt& prompt) {
  const auto scripted = next<QStringList>(Kind::Files);
  shown_.push_back(
      {Kind::Files, prompt.title, prompt.folder, PromptIcon::None, PromptButtons::OkCancel, scripted.has_value()});
  return scripted.value_or(QStringList());
}

QString ScriptedPrompts::folder(const FolderPrompt& prompt) {
  const auto scripted = next<QString>(Kind::Folder);
  shown_.push_back(
      {Kind::Folder, prompt.title, prompt.folder, PromptIcon::None, PromptButtons::OkCancel, scripted.has_value()});
  return scripted.value_or(QString());
}
