#pragma once

#include <QString>
#include <optional>

// The few values the program has always kept in the system registry. On Linux most of
// them have nothing to do (the .desktop entries serve instead); the desktop values are kept
// for the wallpaper step that reads them back.

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

struct RegistryValue {
  enum class Type { Text, Number };  // REG_SZ, REG_DWORD
  Type type = Type::Text;
  QString text;
  qint32 number = 0;

  static RegistryValue ofText(QString value) { return {Type::Text, std::move(value), 0}; }
  static RegistryValue ofNumber(qint32 value) { return {Type::Number, {}, value}; }
  bool operator==(const RegistryValue&) const = default;
};

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;
  // Creates the key when needed and writes the value; false when nothing could be written.
  virtual bool write(RegistryRoot root, const QString& subKey, const QString& valueName,
                     const RegistryValue& value) = 0;
  // A value written earlier and kept by this store, if any.
  virtual std::optional<RegistryValue> read(RegistryRoot root, const QString& subKey,
                                            const QString& valueName) const = 0;
};
