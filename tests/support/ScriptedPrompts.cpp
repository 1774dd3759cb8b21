/*
 * Answers each prompt from a queue of scripted answers, taken front first, and logs every prompt
 * into shown_. The constructor installs this object as the prompt service and the destructor puts
 * back the one it replaced, so nested instances must end in reverse order of creation. Each answer
 * method appends to the script and returns the object for chaining; the four prompt methods
 * consume it through takeNext.
 */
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
bool ScriptedPrompts::takeNext(Kind kind, T& answer) {
  if (script_.empty()) return false;
  if (script_.front().first != kind) {
    ADD_FAILURE() << "prompt of another kind than the script expected";
    return false;
  }
  // The kind check means the variant holds T, because each answer method stores only its own
  // kind's type, so std::get cannot throw here.
  answer = std::get<T>(std::move(script_.front().second));
  script_.pop_front();
  return true;
}

PromptAnswer ScriptedPrompts::message(const MessagePrompt& prompt) {
  // The default stays when the script is spent or mismatched.
  PromptAnswer answer = defaultAnswerOf(prompt);
  const bool scripted = takeNext(Kind::Message, answer);
  shown_.push_back({Kind::Message, prompt.title, prompt.text, prompt.icon, prompt.buttons, scripted});
  return answer;
}

std::optional<QString> ScriptedPrompts::input(const InputPrompt& prompt) {
  std::optional<QString> text;  // cancelled, unless the script says otherwise
  const bool scripted = takeNext(Kind::Input, text);
  shown_.push_back({Kind::Input, prompt.title, prompt.text, PromptIcon::None, PromptButtons::OkCancel, scripted});
  return text;
}

QStringList ScriptedPrompts::files(const FilePrompt& prompt) {
  QStringList paths;
  const bool scripted = takeNext(Kind::Files, paths);
  // File and folder dialogs have no text, so their starting folder is recorded in the text field.
  shown_.push_back({Kind::Files, prompt.title, prompt.folder, PromptIcon::None, PromptButtons::OkCancel, scripted});
  return paths;
}

QString ScriptedPrompts::folder(const FolderPrompt& prompt) {
  QString folder;
  const bool scripted = takeNext(Kind::Folder, folder);
  shown_.push_back({Kind::Folder, prompt.title, prompt.folder, PromptIcon::None, PromptButtons::OkCancel, scripted});
  return folder;
}
