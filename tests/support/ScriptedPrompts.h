#pragma once

#include <deque>
#include <variant>
#include <vector>

#include "core/Prompts.h"

// A prompt service for tests: answers from a script, records every prompt it was shown,
// and never blocks. An unscripted prompt gets its default answer (message boxes), a
// cancel (input, file and folder dialogs) and is recorded as such.
class ScriptedPrompts final : public PromptService {
 public:
  enum class Kind { Message, Input, Files, Folder };
  struct Shown {
    Kind kind;
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    bool scripted = false;
  };

  ScriptedPrompts();            // installs itself
  ~ScriptedPrompts() override;  // restores the service it replaced

  // The next message box gets this answer.
  ScriptedPrompts& answer(PromptAnswer answer);
  // The next input box gets this text (nullopt: cancelled).
  ScriptedPrompts& answerInput(std::optional<QString> text);
  ScriptedPrompts& answerFiles(QStringList paths);
  ScriptedPrompts& answerFolder(QString folder);

  const std::vector<Shown>& shown() const { return shown_; }
  size_t count() const { return shown_.size(); }
  const Shown& last() const { return shown_.back(); }
  bool scriptUsedUp() const { return script_.empty(); }
  void clear() {
    shown_.clear();
    script_.clear();
  }

  PromptAnswer message(const MessagePrompt& prompt) override;
  std::optional<QString> input(const InputPrompt& prompt) override;
  QStringList files(const FilePrompt& prompt) override;
  QString folder(const FolderPrompt& prompt) override;

 private:
  using Answer = std::variant<PromptAnswer, std::optional<QString>, QStringList, QString>;
  // Takes the next answer off the script into answer when it is one of this kind; false, with
  // answer as it was, when the script is spent or its next answer is of another kind (which
  // fails the test).
  template <typename T>
  bool takeNext(Kind kind, T& answer);

  std::deque<std::pair<Kind, Answer>> script_;
  std::vector<Shown> shown_;
  PromptService* previous_ = nullptr;
};
