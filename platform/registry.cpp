#include "platform/registry.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstring>
#include <optional>

namespace platform {
namespace {

// Stored forms: "i:<decimal>", "s:<text>", "x:<hex bytes>". The type tag lets a read tell a
// missing value from one stored with another type, as the registry does.
constexpr char kInt = 'i';
constexpr char kStr = 's';
constexpr char kBin = 'x';

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QStringList SplitKey(std::string_view key) {
  QString k = Q(key);
  k.replace('\\', '/');
  return k.split('/', Qt::SkipEmptyParts);
}

}  // namespace

struct Registry::Impl {
  explicit Impl(const std::filesystem::path& file)
      : settings(QString::fromStdString(file.string()), QSettings::IniFormat) {}
  QSettings settings;

  // The stored spelling of a key path, matched part by part without regard to case; the
  // spelling given is used for parts that don't exist yet.
  QString ResolveGroup(std::string_view key) {
    QString path;
    bool exists = true;
    for (const QString& part : SplitKey(key)) {
      QString found = part;
      if (exists) {
        settings.beginGroup(path);
        const QStringList groups = settings.childGroups();
        settings.endGroup();
        exists = false;
        for (const QString& g : groups) {
          if (g.compare(part, Qt::CaseInsensitive) == 0) {
            found = g;
            exists = true;
            break;
          }
        }
      }
      path = path.isEmpty() ? found : path + '/' + found;
    }
    return path;
  }

  bool GroupExists(std::string_view key) {
    QString path;
    for (const QString& part : SplitKey(key)) {
      settings.beginGroup(path);
      const QStringList groups = settings.childGroups();
      settings.endGroup();
      bool found = false;
      for (const QString& g : groups) {
        if (g.compare(part, Qt::CaseInsensitive) == 0) {
          path = path.isEmpty() ? g : path + '/' + g;
          found = true;
          break;
        }
      }
      if (!found) return false;
    }
    return true;
  }

  QString ResolveValue(const QString& group, std::string_view name) {
    settings.beginGroup(group);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    const QString want = Q(name);
    for (const QString& k : keys)
      if (k.compare(want, Qt::CaseInsensitive) == 0) return group.isEmpty() ? k : group + '/' + k;
    return group.isEmpty() ? want : group + '/' + want;
  }

  // The raw stored text, or nothing.
  std::optional<QString> Raw(std::string_view key, std::string_view name) {
    if (!GroupExists(key)) return std::nullopt;
    const QString full = ResolveValue(ResolveGroup(key), name);
    const QVariant v = settings.value(full);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
  }

  void Put(std::string_view key, std::string_view name, char tag, const QString& text) {
    const QString full = ResolveValue(ResolveGroup(key), name);
    settings.setValue(full, QString(QChar(tag)) + ':' + text);
  }
};

std::filesystem::path Registry::DefaultFile() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QStringLiteral(".");
  return std::filesystem::path(base.toStdString()) / "Quorsen" / "Vantorel.ini";
}

Registry::Registry(const std::filesystem::path& file) : file_(file), impl_(std::make_unique<Impl>(file)) {}

Registry::~Registry() { impl_->settings.sync(); }

void Registry::Flush() { impl_->settings.sync(); }

template <class T, class F>
static RegRead<T> Decode(const std::optional<QString>& raw, char tag, F convert) {
  RegRead<T> r;
  if (!raw) return r;
  if (raw->size() < 2 || (*raw)[0] != QChar(tag) || (*raw)[1] != ':') {
    r.status = RegStatus::WrongType;
    return r;
  }
  return convert(raw->mid(2));
}

RegRead<int> Registry::ReadInteger(std::string_view key, std::string_view name) const {
  return Decode<int>(impl_->Raw(key, name), kInt, [](const QString& s) {
    RegRead<int> r;
    bool ok = false;
    const int v = s.toInt(&ok);
    r.status = ok ? RegStatus::Ok : RegStatus::WrongType;
    r.value = ok ? v : 0;
    return r;
  });
}

RegRead<bool> Registry::ReadBool(std::string_view key, std::string_view name) const {
  const RegRead<int> i = ReadInteger(key, name);
  return {i.status, i.value != 0};
}

RegRead<std::vector<std::uint8_t>> Registry::ReadBinary(std::string_view key,
                                                       std::string_view name) const {
  return Decode<std::vector<std::uint8_t>>(impl_->Raw(key, name), kBin, [](const QString& s) {
    RegRead<std::vector<std::uint8_t>> r;
    const QByteArray bytes = QByteArray::fromHex(s.toLatin1());
    r.status = RegStatus::Ok;
    r.value.assign(bytes.begin(), bytes.end());
    return r;
  });
}

RegRead<double> Registry::ReadReal(std::string_view key, std::string_view name) const {
  const auto bin = ReadBinary(key, name);
  RegRead<double> r;
  r.status = bin.status;
  if (bin.ok()) {
    if (bin.value.size() != sizeof(double)) {
      r.status = RegStatus::WrongType;
    } else {
      std::memcpy(&r.value, bin.value.data(), sizeof(double));
    }
  }
  return r;
}

RegRead<std::string> Registry::ReadString(std::string_view key, std::string_view name) const {
  return Decode<std::string>(impl_->Raw(key, name), kStr, [](const QString& s) {
    return RegRead<std::string>{RegStatus::Ok, s.toStdString()};
  });
}

void Registry::WriteInteger(std::string_view key, std::string_view name, int v) {
  impl_->Put(key, name, kInt, QString::number(v));
}

void Registry::WriteBool(std::string_view key, std::string_view name, bool v) {
  WriteInteger(key, name, v ? 1 : 0);
}

void Registry::WriteReal(std::string_view key, std::string_view name, double v) {
  std::vector<std::uint8_t> bytes(sizeof(double));
  std::memcpy(bytes.data(), &v, sizeof(double));
  WriteBinary(key, name, bytes);
}

void Registry::WriteString(std::string_view key, std::string_view name, std::string_view v) {
  impl_->Put(key, name, kStr, Q(v));
}

void Registry::WriteBinary(std::string_view key, std::string_view name,
                           const std::vector<std::uint8_t>& v) {
  const QByteArray bytes(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
  impl_->Put(key, name, kBin, QString::fromLatin1(bytes.toHex()));
}

bool Registry::KeyExists(std::string_view key) const { return impl_->GroupExists(key); }

bool Registry::ValueExists(std::string_view key, std::string_view name) const {
  return impl_->Raw(key, name).has_value();
}

void Registry::DeleteValue(std::string_view key, std::string_view name) {
  if (!impl_->GroupExists(key)) return;
  impl_->settings.remove(impl_->ResolveValue(impl_->ResolveGroup(key), name));
}

void Registry::DeleteKey(std::string_view key) {
  if (!impl_->GroupExists(key)) return;
  impl_->settings.remove(impl_->ResolveGroup(key));
}

std::vector<std::string> Registry::ValueNames(std::string_view key) const {
  std::vector<std::string> out;
  if (!impl_->GroupExists(key)) return out;
  impl_->settings.beginGroup(impl_->ResolveGroup(key));
  for (const QString& k : impl_->settings.childKeys()) out.push_back(k.toStdString());
  impl_->settings.endGroup();
  return out;
}

std::vector<std::string> Registry::SubKeys(std::string_view key) const {
  std::vector<std::string> out;
  if (!impl_->GroupExists(key)) return out;
  impl_->settings.beginGroup(impl_->ResolveGroup(key));
  for (const QString& k : impl_->settings.childGroups()) out.push_back(k.toStdString());
  impl_->settings.endGroup();
  return out;
}

}  // namespace platform
