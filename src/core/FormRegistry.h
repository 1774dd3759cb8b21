#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// Windows reach each other by name, as the program always has: a form is loaded on its
// first use by name and destroyed when it is unloaded. Names compare without regard to case.
class FormRegistry {
 public:
  using Factory = std::function<QWidget*()>;

  static FormRegistry& instance();

  void registerFactory(const QString& name, Factory factory);
  // True when a factory is registered under the name (placeholders only fill the gaps).
  bool hasFactory(const QString& name) const;
  // The loaded form, loading it first when needed; nullptr for an unknown name.
  QWidget* form(const QString& name);
  // The loaded form, or nullptr; never loads.
  QWidget* loaded(const QString& name) const;
  bool isLoaded(const QString& name) const { return loaded(name) != nullptr; }
  // Makes an existing window known under a name (the main window registers itself).
  void adopt(const QString& name, QWidget* widget);
  // Closes and destroys the form when it is loaded.
  void unload(const QString& name);
  // Forgets factories and loaded forms without destroying anything (tests).
  void clear();

 private:
  QHash<QString, Factory> factories_;
  QHash<QString, QPointer<QWidget>> forms_;
};

// The main window once it exists, else nullptr; never loads it.
inline QWidget* fctMainWindow() { return FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")); }

template <typename Form>
Form* formAs(const QString& name) {
  return qobject_cast<Form*>(FormRegistry::instance().form(name));
}
