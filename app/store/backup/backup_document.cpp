/*
 * Turns a DataSet into one JSON document and back. encode stores each present file's bytes as text
 * beside their size and SHA-256, under a manifest with counts; read goes the other way, checking
 * the format, the version, each file's checksum and decoding, and last the counts. Both sides take
 * the counts from countsOf, so the manifest is compared with what decoding really produced.
 */
#include "store/backup/backup_document.h"

#include <QCryptographicHash>
#include <QDebug>

#include "models/moment.h"

using namespace jsonfields;

namespace {

const char* const kFormatName = "typeloom-backup";

QString sha256Hex(const QByteArray& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The key names are part of the file format. read looks up each of these keys in a backup's
// manifest, so a key added here makes older backups fail unless mayLeaveOut lets them omit it.
Json countsOf(const DataSet& data) {
  Json counts = Json::object();
  counts["records"] = data.records.size();
  counts["keyStats"] = data.keyStats.keys().size();
  counts["articles"] = data.articles.size();
  counts["writingEntries"] = data.writingEntries.size();
  counts["settings"] = data.settings ? 1 : 0;
  counts["wordLists"] = data.wordLists.size();
  counts["mistakes"] = data.mistakes.entries().size();
  return counts;
}

// Counts of files that came after the first backups: a backup without the file need
// not name them.
bool mayLeaveOut(const std::string& count, const DataSet& data) {
  // The exemption holds only while the file itself is absent: a backup that carries word lists but
  // no count for them is refused.
  return (count == "wordLists" && !data.has(datafiles::kWordLists)) ||
         (count == "mistakes" && !data.has(datafiles::kMistakes));
}

[[noreturn]] void damaged(const QString& detail = {}) {
  QString message = QStringLiteral("备份文件已损坏或被改动过，无法使用。");
  if (!detail.isEmpty())
    message += QStringLiteral("（") + detail + QStringLiteral("）");
  throw BackupError(message);
}

// A document that does not parse is ours, cut short or damaged, when it begins the way
// every backup begins; anything else is some other file.
bool looksLikeOurs(const QByteArray& bytes) {
  const QByteArray head = bytes.left(200);
  return head.trimmed().startsWith('{') && head.contains(QByteArray("\"") + kFormatName + '"');
}

}  // namespace

namespace backupformat {

// The counts come from the decoded values and the text from data.files, so both must describe the
// same content; otherwise read refuses the document for a count that does not match.
QByteArray encode(const DataSet& data, const QString& programVersion, qint64 createdAt) {
  Json document = Json::object();
  document["format"] = kFormatName;
  document["formatVersion"] = BackupManifest::kFormatVersion;
  document["programVersion"] = toStd(programVersion);
  document["createdAt"] = toStd(formatMoment(createdAt));
  document["counts"] = countsOf(data);
  Json files = Json::array();
  for (const QString& name : datafiles::names()) {
    if (!data.has(name))
      continue;
    const QByteArray& bytes = data.files[name];
    Json file = Json::object();
    file["name"] = toStd(name);
    file["size"] = bytes.size();
    file["sha256"] = toStd(sha256Hex(bytes));
    file["text"] = bytes.toStdString();
    files.push_back(std::move(file));
  }
  document["files"] = std::move(files);
  const std::string text = document.dump(2) + '\n';
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

BackupDocument read(const QByteArray& bytes) {
  // With exceptions turned off, a failed parse yields a discarded value, which lets the code below
  // tell a damaged backup from some other file.
  const Json document = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (document.is_discarded()) {
    if (looksLikeOurs(bytes))
      throw BackupError(QStringLiteral("备份文件不完整或已损坏（可能没有复制完整），无法使用。"));
    throw BackupError(QStringLiteral("这不是键织的备份文件。"));
  }
  if (!document.is_object() || document.value("format", Json()) != kFormatName)
    throw BackupError(QStringLiteral("这不是键织的备份文件。"));

  BackupDocument result;
  try {
    const qint64 version = requireInt(document, "formatVersion");
    // Checked before the other fields are required: a newer format may have changed them, and the
    // learner then needs the advice to update, not a report of damage. The program version is
    // optional here for the same reason.
    if (version > BackupManifest::kFormatVersion) {
      const QString maker = optionalString(document, "programVersion").value_or(QString());
      throw BackupError(
          QStringLiteral("这个备份由较新版本的键织%1制作，当前版本无法读取。请先更新键织，再恢复这个备份。")
              .arg(maker.isEmpty() ? QString() : QStringLiteral("（") + maker + QStringLiteral("）")));
    }
    result.manifest.programVersion = requireString(document, "programVersion");
    if (version < 1)
      damaged(QStringLiteral("格式版本无效"));
    result.manifest.formatVersion = static_cast<int>(version);
    result.manifest.createdAt = requireMoment(document, "createdAt");
    const Json counts = document.value("counts", Json());
    requireObject(counts, "counts");

    for (const Json& file : requireArrayField(document, "files")) {
      requireObject(file, "file");
      const QString name = requireString(file, "name");
      // A file of a kind added later is no damage: the backup is from a newer program.
      if (!datafiles::names().contains(name)) {
        throw BackupError(
            QStringLiteral("这个备份含有当前版本不认识的数据（%1），可能由较新版本的键织制作。请先更新键织，再恢复这个备份。")
                .arg(name));
      }
      if (result.data.has(name))
        damaged(QStringLiteral("重复的文件 ") + name);
      const std::string& text = file.at("text").get_ref<const std::string&>();
      const QByteArray content(text.data(), static_cast<qsizetype>(text.size()));
      // Size and hash cover the UTF-8 bytes after JSON unescaping, not characters: a file holding
      // just 键 has size 3.
      if (requireInt(file, "size") != content.size() ||
          requireString(file, "sha256") != sha256Hex(content))
        damaged(name + QStringLiteral(" 校验不符"));
      try {
        result.data.decode(name, content);
      } catch (const std::exception& e) {
        damaged(name + QStringLiteral(" 无法读取：") + QString::fromUtf8(e.what()));
      }
    }
    const Json found = countsOf(result.data);
    // The loop runs over the counts this program makes, so an extra count in the manifest is
    // ignored. A missing one that may not be left out compares as null with a number and is
    // refused.
    for (const auto& [key, value] : found.items()) {
      if (!counts.contains(key) && mayLeaveOut(key, result.data))
        continue;
      if (counts.value(key, Json()) != value)
        damaged(QStringLiteral("清单与内容不符"));
    }
  } catch (const BackupError&) {
    // Keeps messages already worded for the learner. BackupError is itself a std::exception, so
    // this handler has to come first, or the general one would replace the message with the plain
    // damage text.
    throw;
  } catch (const std::exception& e) {
    // A field of the wrong type or missing: the document is ours only in name.
    qWarning().noquote() << QStringLiteral("备份文件无法读取：") + QString::fromUtf8(e.what());
    damaged();
  }
  return result;
}

}  // namespace backupformat
