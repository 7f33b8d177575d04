#include "platform/registry.h"

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>

#include "common/filebuffer.h"
#include "platform/qt_helpers.h"

namespace platform {
namespace {

// Stored forms: "i:<decimal>", "s:<text>", "x:<hex bytes>". The type tag lets a read tell a
// missing value from one stored with another type, as the registry does.
constexpr char kInt = 'i';
constexpr char kStr = 's';
constexpr char kBin = 'x';

QStringList SplitKey(std::string_view key) {
  QString k = qt::Q(key);
  k.replace('\\', '/');
  return k.split('/', Qt::SkipEmptyParts);
}

}  // namespace

struct Registry::Impl {
  explicit Impl(const std::filesystem::path& file)
      : settings(QString::fromStdString(file.string()), QSettings::IniFormat) {
    Reindex();
  }
  QSettings settings;
  // Lower-case path -> the stored form this copy read or last wrote. Another copy of a program
  // shares the file and writes back every value as it closes, as this one does: a value written
  // as this copy holds it already is no change of this copy's, and writing it would put back
  // over the file what another copy changed there since. Empty for a file that did not read.
  QHash<QString, QString> own;
  // Lower-case path -> stored spelling, for every value and every key (group) that holds one.
  // QSettings matches case-sensitively and walks its whole tree for each child listing, so the
  // case-insensitive lookups go through this index instead.
  QHash<QString, QString> values;
  QHash<QString, QString> groups;

  void IndexValue(const QString& full) {
    values.insert(full.toLower(), full);
    for (qsizetype at = full.lastIndexOf('/'); at > 0; at = full.lastIndexOf('/', at - 1)) {
      const QString g = full.left(at);
      groups.insert(g.toLower(), g);
    }
  }

  void Reindex() {
    values.clear();
    groups.clear();
    for (const QString& k : settings.allKeys()) IndexValue(k);
  }

  // The stored spelling of a key path; parts that don't exist yet keep the spelling given.
  QString ResolveGroup(std::string_view key) const {
    QString path;
    for (const QString& part : SplitKey(key)) {
      const QString candidate = path.isEmpty() ? part : path + '/' + part;
      path = groups.value(candidate.toLower(), candidate);
    }
    return path;
  }

  QString ResolveValue(std::string_view key, std::string_view name) const {
    const QString group = ResolveGroup(key);
    const QString full = group.isEmpty() ? qt::Q(name) : group + '/' + qt::Q(name);
    return values.value(full.toLower(), full);
  }

  bool GroupExists(std::string_view key) const {
    return groups.contains(SplitKey(key).join('/').toLower());
  }

  std::optional<QString> Raw(std::string_view key, std::string_view name) const {
    const QString full = ResolveValue(key, name);
    if (!values.contains(full.toLower())) return std::nullopt;
    return settings.value(full).toString();
  }

  void Put(std::string_view key, std::string_view name, char tag, const QString& text) {
    const QString full = ResolveValue(key, name);
    const QString stored = QString(QChar(tag)) + ':' + text;
    const QString path = full.toLower();
    if (const auto held = own.constFind(path); held != own.cend() && *held == stored) return;
    settings.setValue(full, stored);
    own.insert(path, stored);
    IndexValue(full);
  }

  // What this copy read as it started, once the file read whole.
  void TakeOwn() {
    for (const QString& k : settings.allKeys()) own.insert(k.toLower(), settings.value(k).toString());
  }

  // Values removed here are written again, whatever they held.
  void Forget(const QString& path) {
    const QString lower = path.toLower();
    own.remove(lower);
    for (auto it = own.begin(); it != own.end();)
      it = it.key().startsWith(lower + '/') ? own.erase(it) : std::next(it);
  }

  // Children of a key: the next path part of every indexed entry below it.
  QStringList Children(std::string_view key, const QHash<QString, QString>& index) const {
    const QString prefix = ResolveGroup(key) + '/';
    QStringList out;
    for (const QString& full : index) {
      if (!full.startsWith(prefix)) continue;
      const QString rest = full.mid(prefix.size());
      if (!rest.contains('/') && !out.contains(rest)) out << rest;
    }
    out.sort();
    return out;
  }
};

std::filesystem::path Registry::DefaultFile() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QStringLiteral(".");
  return std::filesystem::path(base.toStdString()) / "Quorsen" / "Vantorel.ini";
}

Registry::Registry(const std::filesystem::path& file) : file_(file), impl_(std::make_unique<Impl>(file)) {
  if (impl_->settings.status() == QSettings::NoError) {
    impl_->TakeOwn();
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  unreadable_ = true;
  // The next write replaces the file with what could be read: what could not stays beside it.
  std::filesystem::path aside = file;
  aside += ".bak";
  std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
}

Registry::~Registry() { impl_->settings.sync(); }

bool Registry::Flush() {
  common::NoteFileWrite(file_);
  impl_->settings.sync();
  writeError_ = 0;
  bool written = true;
  switch (impl_->settings.status()) {
    case QSettings::NoError: break;
    case QSettings::AccessError: written = false; break;
    default:
      // The settings keep the first error they met, the file unreadable at the start: a write
      // that failed since says nothing there. The file read back tells whether it holds them.
      written = HoldsWhatIsWritten();
      break;
  }
  if (!written) writeError_ = WriteErrorOf(file_);
  return written;
}

bool Registry::HoldsWhatIsWritten() const {
  QSettings back(QString::fromStdString(file_.string()), QSettings::IniFormat);
  if (back.status() != QSettings::NoError) return false;
  const QStringList keys = impl_->settings.allKeys();
  if (back.allKeys().size() != keys.size()) return false;
  for (const QString& k : keys)
    if (back.value(k) != impl_->settings.value(k)) return false;
  return true;
}

int Registry::WriteErrorOf(const std::filesystem::path& file) {
  // The settings are written through a new file beside the old one, put in its place: the file
  // itself, when it is there, and its folder must both take a write.
  const int existing = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (existing >= 0) {
    ::close(existing);
  } else if (errno != ENOENT) {
    return errno;
  }
  std::filesystem::path probe = file;
  probe += ".probe-XXXXXX";
  std::string name = probe.string();
  const int made = ::mkstemp(name.data());
  if (made < 0) return errno;
  ::close(made);
  ::unlink(name.c_str());
  return 0;
}

common::FileIoError Registry::WriteFailure() const {
  return common::FileIoError("settings not written", file_, writeError_);
}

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
  impl_->Put(key, name, kStr, qt::Q(v));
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
  if (!ValueExists(key, name)) return;
  impl_->Forget(impl_->ResolveValue(key, name));
  impl_->settings.remove(impl_->ResolveValue(key, name));
  impl_->Reindex();
}

void Registry::DeleteKey(std::string_view key) {
  if (!impl_->GroupExists(key)) return;
  impl_->Forget(impl_->ResolveGroup(key));
  impl_->settings.remove(impl_->ResolveGroup(key));
  impl_->Reindex();
}

static std::vector<std::string> ToStd(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

std::vector<std::string> Registry::ValueNames(std::string_view key) const {
  return ToStd(impl_->Children(key, impl_->values));
}

std::vector<std::string> Registry::SubKeys(std::string_view key) const {
  return ToStd(impl_->Children(key, impl_->groups));
}

}  // namespace platform
