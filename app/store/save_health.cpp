/*
 * Puts save failures into short Chinese reasons and keeps track of which files are still unsaved.
 * Failures sit in a map keyed by name, beside a list of the same names in the order they first
 * failed. Marking a file unsaved or saved keeps the two in step, since the leading problem is
 * found through the list and then looked up in the map.
 */
#include "store/save_health.h"

QString describe(const SaveProblem& problem) {
  switch (problem.cause) {
    case SaveCause::diskFull:
      return QStringLiteral("磁盘空间已满");
    case SaveCause::noPermission:
      return problem.step == SaveStep::folder ? QStringLiteral("没有创建数据文件夹的权限")
                                              : QStringLiteral("没有写入数据文件夹的权限");
    case SaveCause::readOnly:
      return QStringLiteral("磁盘是只读的");
    case SaveCause::notAFolder:
      return QStringLiteral("数据文件夹的位置被同名文件占用");
    case SaveCause::folderMissing:
      return problem.step == SaveStep::folder ? QStringLiteral("无法创建数据文件夹")
                                              : QStringLiteral("找不到数据文件夹");
    // No cause worth naming, so the switch on the step below picks the words.
    case SaveCause::other:
      break;
  }
  switch (problem.step) {
    case SaveStep::folder:
      return QStringLiteral("无法创建数据文件夹");
    case SaveStep::write:
      return QStringLiteral("写入文件时出错");
    case SaveStep::rename:
      return QStringLiteral("无法替换原有的文件");
  }
  return {};
}

std::optional<SaveProblem> SaveHealth::problemOf(const QString& name) const {
  const auto it = _unsaved.constFind(name);
  if (it == _unsaved.cend())
    return std::nullopt;
  return *it;
}

std::optional<SaveProblem> SaveHealth::leadingProblem() const {
  if (_folderProblem)
    return _folderProblem;
  if (_failureOrder.isEmpty())
    return std::nullopt;
  return _unsaved.value(_failureOrder.first());
}

bool SaveHealth::setFolder(const QString& folder) {
  if (_folder == folder)
    return false;
  _folder = folder;
  return true;
}

bool SaveHealth::setFolderProblem(std::optional<SaveProblem> problem) {
  if (_folderProblem == problem)
    return false;
  _folderProblem = std::move(problem);
  return true;
}

bool SaveHealth::markUnsaved(const QString& name, const SaveProblem& problem) {
  const auto it = _unsaved.find(name);
  if (it != _unsaved.end()) {
    // The same problem again is no change; a different one replaces it without touching the order,
    // so after a and then b failed, a new failure of a leaves a first.
    if (*it == problem)
      return false;
    *it = problem;
    return true;
  }
  _unsaved.insert(name, problem);
  _failureOrder.append(name);
  return true;
}

bool SaveHealth::markSaved(const QString& name) {
  if (_unsaved.remove(name) == 0)
    return false;
  // A name left here would make the leading problem a default-constructed one.
  _failureOrder.removeOne(name);
  return true;
}
