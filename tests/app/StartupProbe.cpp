// The program in a process of its own, with a prompt service that answers at once and prints
// what it was shown. Tests start it to see what a run shows and how the process ends. Built
// twice: as startup_probe its first run's window fails to load; as program_probe it runs as
// the program does.
//
// A test may also have it work as a user would, from GLIM_PROBE_STEPS: one step a line, run
// one after another once the main window is shown, each printed as "STEP <line>" when it
// starts. A step waits until its control can be used; one that opens a modal window or
// waits on the web stays on the stack while the next steps run, as a click would.
//   menu ACTION             triggers the main window's menu item
//   text FORM/CONTROL TEXT  types the text into a line edit
//   choose FORM/CONTROL TEXT picks the entry of a combo box
//   click FORM/CONTROL      clicks a button
//   pick FORM/CONTROL ROW   ticks the row of a tree list and clicks it
//   stall STEP              works without letting the event loop turn, as a handler busy
//                           with a large file does, until the program's ending has begun,
//                           then runs STEP in the same handler
//   folder FORM/CONTROL PATH clicks the folder in a folder tree
//   hold FORM/CONTROL       holds the work that moves the progress bar: when the bar first
//                           leaves its start, prints "HELD FORM/CONTROL <position>" and lets
//                           the work go on only once the program's ending has begun, without
//                           letting the event loop turn; so a test that signals on that line
//                           knows the work is under way, however fast the build. Should the
//                           bar move on past that position later, it prints "WENT ON
//                           FORM/CONTROL <position>" once: the work did not stop at the
//                           ending (a bar put back to its start at the end is no move on)
// The folder prompt answers with GLIM_PROBE_FOLDER; a box whose text begins with
// GLIM_PROBE_REAL_BOX is a real box, printed as "SHOWN <text>" when it opens. Every window
// of the program's own is printed as "WINDOW <name>" when it is shown.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "app/Program.h"
#include "browser/FolderTree.h"
#include "core/AppError.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/ProgramEnding.h"
#include "core/ProgressBar.h"
#include "core/Prompts.h"
#include "core/QtPromptService.h"

namespace {

void say(const QString& line) {
  std::printf("%s\n", qUtf8Printable(line));
  std::fflush(stdout);
}

class PrintingPrompts final : public PromptService {
 public:
  PromptAnswer message(const MessagePrompt& prompt) override {
    const QString realBox = qEnvironmentVariable("GLIM_PROBE_REAL_BOX");
    if (!realBox.isEmpty() && prompt.text.startsWith(realBox)) {
      say(QStringLiteral("SHOWN ") + prompt.text);
      return boxes_.message(prompt);
    }
    say(QStringLiteral("PROMPT ") + prompt.text);
    // The first button, as a user who goes on would click.
    switch (prompt.buttons) {
      case PromptButtons::YesNo:
      case PromptButtons::YesNoCancel: return PromptAnswer::Yes;
      default: return PromptAnswer::Ok;
    }
  }
  std::optional<QString> input(const InputPrompt&) override { return std::nullopt; }
  QStringList files(const FilePrompt&) override { return {}; }
  QString folder(const FolderPrompt&) override { return qEnvironmentVariable("GLIM_PROBE_FOLDER"); }

 private:
  QtPromptService boxes_;
};

template <typename Control>
Control* control(const QString& path) {
  const QString form = path.section(QLatin1Char('/'), 0, 0);
  const QString name = path.section(QLatin1Char('/'), 1);
  QWidget* window = FormRegistry::instance().loaded(form);
  return window ? window->findChild<Control*>(name) : nullptr;
}

// Works on without a turn of the event loop until the ending has begun, or a minute has gone
// (the test has failed by then and ends the process).
void workUntilTheEnding() {
  QElapsedTimer patience;
  patience.start();
  while (!programEnding && patience.elapsed() < 60000) QThread::msleep(5);
}

// Holds the work at the first move of the bar past its start until the ending, and tells of
// the first move past the held position after that.
void holdProgress(ProgressBar* bar, const QString& name) {
  enum class Stage { Waiting, Held, WentOn };
  struct Hold {
    Stage stage = Stage::Waiting;
    int position = 0;
  };
  auto hold = std::make_shared<Hold>();
  QObject::connect(bar, &ProgressBar::propertyChanged, bar, [bar, name, hold](const QString& property) {
    if (property != QLatin1String("Position") || bar->Position() <= hold->position) return;
    if (hold->stage == Stage::Waiting) {
      hold->stage = Stage::Held;
      hold->position = bar->Position();
      say(QStringLiteral("HELD %1 %2").arg(name).arg(hold->position));
      workUntilTheEnding();
    } else if (hold->stage == Stage::Held) {
      hold->stage = Stage::WentOn;
      say(QStringLiteral("WENT ON %1 %2").arg(name).arg(bar->Position()));
    }
  });
}

// Whether the step's control is there and a user could use it now (a button the window has
// switched off while it works is not), and when act is set, uses it.
bool runStep(const QString& step, bool act) {
  const QString verb = step.section(QLatin1Char(' '), 0, 0);
  const QString target = step.section(QLatin1Char(' '), 1, 1);
  const QString value = step.section(QLatin1Char(' '), 2);
  const auto usable = [](QWidget* control) { return control && control->isEnabled() && control->isVisible(); };
  if (verb == QLatin1String("menu")) {
    QAction* action = mainMenuItem(target);
    if (!action || !action->isEnabled()) return false;
    if (act) action->trigger();
    return true;
  }
  if (verb == QLatin1String("text")) {
    auto* edit = control<QLineEdit>(target);
    if (!usable(edit)) return false;
    if (act) edit->setText(value);
    return true;
  }
  if (verb == QLatin1String("choose")) {
    auto* box = control<QComboBox>(target);
    if (!usable(box) || box->findText(value) < 0) return false;
    if (act) box->setCurrentIndex(box->findText(value));
    return true;
  }
  if (verb == QLatin1String("click")) {
    auto* button = control<QAbstractButton>(target);
    if (!usable(button)) return false;
    if (act) button->click();
    return true;
  }
  if (verb == QLatin1String("pick")) {
    auto* list = control<QTreeWidget>(target);
    QTreeWidgetItem* item = usable(list) ? list->topLevelItem(value.toInt()) : nullptr;
    if (!item) return false;
    if (act) {
      item->setCheckState(0, Qt::Checked);
      list->setCurrentItem(item);
      emit list->itemClicked(item, 0);
    }
    return true;
  }
  if (verb == QLatin1String("stall")) {
    const QString then = step.section(QLatin1Char(' '), 1);
    if (!runStep(then, false)) return false;
    if (act) {
      workUntilTheEnding();
      if (!runStep(then, true)) say(QStringLiteral("STEP FAILED ") + then);
    }
    return true;
  }
  if (verb == QLatin1String("hold")) {
    auto* bar = control<ProgressBar>(target);
    if (!bar) return false;
    if (act) holdProgress(bar, target);
    return true;
  }
  if (verb == QLatin1String("folder")) {
    auto* tree = control<FolderTree>(target);
    if (!usable(tree)) return false;
    if (act) {
      tree->setSelectedFolder(value);
      emit tree->mouseButton(1);
    }
    return true;
  }
  return false;
}

// Prints each window of the program's own (not a menu or a tip) as it is shown.
class WindowWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
        say(QStringLiteral("WINDOW ") + (widget->objectName().isEmpty()
                                             ? QString::fromLatin1(widget->metaObject()->className())
                                             : widget->objectName()));
    }
    return QObject::eventFilter(watched, event);
  }
};

// Runs the steps on a timer of their own: a step that blocks in an event loop of its own does
// not keep the next ones from their turn. A step waits until its control can be used, as a
// user waits for a window to finish its work, and is given up after half a minute.
void startSteps(QObject* parent) {
  const QStringList steps = qEnvironmentVariable("GLIM_PROBE_STEPS").split(u'\n', Qt::SkipEmptyParts);
  if (steps.isEmpty()) return;
  constexpr int kTickMs = 250;
  constexpr int kPatienceTicks = 30000 / kTickMs;
  auto* ticks = new QTimer(parent);
  auto next = std::make_shared<int>(0);
  auto waited = std::make_shared<int>(0);
  QObject::connect(ticks, &QTimer::timeout, ticks, [ticks, steps, next, waited] {
    QWidget* main = fctMainWindow();
    if (!main || !main->isVisible()) return;
    if (*next >= steps.size()) return ticks->stop();
    const QString step = steps.at(*next);
    if (!runStep(step, false) && ++*waited < kPatienceTicks) return;
    ++*next;
    *waited = 0;
    QTimer::singleShot(0, [step] {
      say(QStringLiteral("STEP ") + step);
      if (!runStep(step, true)) say(QStringLiteral("STEP FAILED ") + step);
    });
  });
  ticks->start(kTickMs);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  PrintingPrompts prompts;
  installPromptService(&prompts);
  registerProgramParts();
#ifdef GLIM_FIRST_RUN_FAILS
  // The first run's shortcuts dialog cannot be made: the start-up fails.
  FormRegistry::instance().registerFactory(QStringLiteral("frmShortcuts"),
                                           []() -> QWidget* { throw AppError(7, QStringLiteral("Out of memory")); });
#endif
  startSteps(&app);
  WindowWatch windowWatch;
  app.installEventFilter(&windowWatch);
  const int status = runRegisteredGlimmerpane(QApplication::arguments().mid(1));
  std::printf("RETURNED %d\n", status);
  return status;
}
