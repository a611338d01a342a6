// Why a step on a file or folder failed, as the user reads it inside a Chinese message: the usual causes in
// Chinese whatever the locale, any other by the system's own text with its number.
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace mh {

QString SystemErrorText(int error) {
  switch (error) {
    case 0:
      return QStringLiteral("原因不明");
    case EACCES:
    case EPERM:
      return QStringLiteral("没有访问权限");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("磁盘已满，没有剩余空间");
    case ENOENT:
      return QStringLiteral("找不到该文件或目录");
    case EROFS:
      return QStringLiteral("磁盘是只读的，不能写入");
    case ENOTDIR:
      return QStringLiteral("路径中有一项不是目录");
    case EISDIR:
      return QStringLiteral("这是一个目录，不是文件");
    case EEXIST:
      return QStringLiteral("已有同名的文件或目录");
    case ENOTEMPTY:
      return QStringLiteral("目录不是空的");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("文件正被使用");
    case EIO:
      return QStringLiteral("读写磁盘出错");
    case ENAMETOOLONG:
      return QStringLiteral("文件名太长");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("打开的文件太多");
    case EFBIG:
      return QStringLiteral("文件太大");
    case ENOMEM:
      return QStringLiteral("内存不足");
    case ELOOP:
      return QStringLiteral("链接层数太多");
    default:
      return QStringLiteral("系统错误%1（%2）").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
  }
}

}  // namespace mh
