// Converting one picture: the size boxes of the single-picture panel, the sizes they take when a picture is opened,
// the output name beside the source and the result text.
#include "SingleConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "NumberText.h"
#include "OutputNames.h"
#include "PictureEngine.h"
#include "ResizeGeometry.h"

namespace mh::snapscale {

// Only a text that parses as a number above kMaxPixels is replaced, by that limit; empty text,
// non-numbers and numbers up to the limit pass unchanged, e.g. "20000" becomes "16000" while "abc"
// stays "abc".
QString SizeBoxes::capped(const QString& text) {
  const auto n = ResizeGeometry::parseNumber(text);
  if (!text.isEmpty() && n && *n > kMaxPixels) return QString::number(kMaxPixels);
  return text;
}

namespace {

// The pixel box of one side when a picture is opened.
void fillSide(QString& pixels, QString& percent, int source, double factor, bool inWindow) {
  // A pixel box still holding "0" takes its pixels from the percentage box, e.g. a 1920-pixel side
  // at "50" passes 960.0 to floorScaledSide; a percentage that is no number counts as 0.
  if (pixels == QLatin1String("0")) {
    const double p = ResizeGeometry::parseNumber(percent).value_or(0);
    pixels = SizeBoxes::capped(QString::number(ResizeGeometry::floorScaledSide(double(source) * p / 100.0)));
  } else if (inWindow) {
    percent = QStringLiteral("50");
    pixels = SizeBoxes::capped(QString::number(ResizeGeometry::floorScaledSide(source / 2.0)));
  }
  // A command-line factor overrides either result for this side; 0 means no factor.
  if (factor != 0)
    pixels = SizeBoxes::capped(QString::number(ResizeGeometry::floorScaledSide(double(source) * factor)));
}

// Outputs of the pictures of one folder, each beside its source and named by
// the sizes of this conversion.
class SizedNameRules : public OutputNameRules {
 public:
  // Only references are stored, so the object must not outlive the strings passed in;
  // ownOutputPath uses it within the one call where they live.
  SizedNameRules(const PictureEngine& engine, const QString& folder, const QString& widthText,
                 const QString& heightText, const QString& format)
      : engine_(engine), folder_(folder), widthText_(widthText), heightText_(heightText), format_(format) {}
  // Every name gets the sizes and format of this conversion, so two sources clash exactly when
  // their outputs would share a name.
  QString naturalName(const QString& name) const override {
    return SingleConversion::outputPath(name, widthText_, heightText_, format_);
  }
  // A name counts as a picture when the engine's check of that file passes.
  bool isPicture(const QString& name) const override { return engine_.check(folder_ + name).ok(); }

 private:
  const PictureEngine& engine_;
  const QString& folder_;
  const QString& widthText_;
  const QString& heightText_;
  const QString& format_;
};

}  // namespace

void SingleConversion::fillSizeBoxes(SizeBoxes& boxes, int srcWidth, int srcHeight,
                                     const std::optional<CommandSizes>& command) {
  // A zero or negative side leaves the boxes untouched, which also keeps the divisions below from
  // dividing by zero.
  if (srcWidth <= 0 || srcHeight <= 0) return;
  // With no command every field is 0, so only the window rule in fillSide applies.
  const CommandSizes sizes = command.value_or(CommandSizes{});
  fillSide(boxes.width, boxes.widthPercent, srcWidth, sizes.widthFactor, !command);
  fillSide(boxes.height, boxes.heightPercent, srcHeight, sizes.heightFactor, !command);
  const int longSide = sizes.longSide;
  // The longer side overrides both boxes: for 4000 x 3000 and longSide 800, width becomes 800 and
  // height floorScaledSide(600.0); a square picture takes the else branch.
  if (longSide > 0) {
    if (srcWidth > srcHeight) {
      boxes.setWidth(QString::number(longSide));
      boxes.setHeight(QString::number(ResizeGeometry::floorScaledSide(double(longSide) * srcHeight / srcWidth)));
    } else {
      boxes.setHeight(QString::number(longSide));
      boxes.setWidth(QString::number(ResizeGeometry::floorScaledSide(double(srcWidth) * longSide / srcHeight)));
    }
  }
}

QString SingleConversion::outputPath(const QString& source, const QString& widthText, const QString& heightText,
                                     const QString& format) {
  // Only a "." of the file name itself starts the extension: one in a folder
  // name would put the output into another folder under a cut name.
  const int slash = source.lastIndexOf(QLatin1Char('/'));
  const int dot = source.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash is ignored: "a.b/pic" keeps the whole path as stem and, for 800,
  // 600 and "jpg", gives "a.b/pic(800x600).jpg", while "dir/p.png" gives "dir/p(800x600).jpg".
  const QString stem = dot > slash ? source.left(dot) : source;
  return stem + QLatin1Char('(') + widthText + QLatin1Char('x') + heightText + QStringLiteral(").") + format;
}

SingleConversion::Result SingleConversion::openAndConvert(const PictureEngine& engine, const QString& source,
                                                          SizeBoxes& boxes, const ConversionSettings& settings,
                                                          const CommandSizes& command) {
  // An invalid size skips filling the boxes, and convert is given 0 x 0, so the result's factors
  // read "--" unless the command gives them.
  const QSize size = engine.pictureSize(source);
  if (size.isValid()) fillSizeBoxes(boxes, size.width(), size.height(), command);
  return convert(engine, source, boxes, settings, size.isValid() ? size : QSize(0, 0), command);
}

QString SingleConversion::ownOutputPath(const PictureEngine& engine, const QString& source, const QString& widthText,
                                        const QString& heightText, const QString& format) {
  const QString natural = outputPath(source, widthText, heightText, format);
  const int slash = int(source.lastIndexOf(QLatin1Char('/')));
  // Without a '/' the source is listed from the current folder.
  const QString folder = slash < 0 ? QStringLiteral(".") : source.left(slash + 1);
  const QString own = source.mid(slash + 1);
  // Only files are listed, by name ignoring case; this order decides which of two clashing sources
  // keeps the plain name.
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  const qsizetype at = names.indexOf(own);
  // A source not found in the listing keeps the natural name.
  if (at < 0) return natural;
  const QStringList outputs =
      OutputNames::assign(names, SizedNameRules(engine, folder, widthText, heightText, format), at);
  // An empty name for this entry falls back to the natural name; otherwise the assigned file name
  // is joined to the source's folder as written.
  return outputs[at].isEmpty() ? natural : source.left(slash + 1) + outputs[at];
}

QString SingleConversion::problemText(const PictureEngine& engine, const PictureCheck& check, const QString& source) {
  switch (check.problem) {
    case PictureProblem::None:
      return {};
    case PictureProblem::Missing:
      return QStringLiteral("文件不存在：") + source;
    case PictureProblem::NotAFile:
      return QStringLiteral("不是图片文件（是文件夹、管道或设备）：") + source;
    case PictureProblem::Unreadable:
      return QStringLiteral("文件无法读取（没有读取它的权限）：") + source;
    case PictureProblem::TooLarge:
      return QStringLiteral("图片太大（%1 x %2 像素，上限为%3百万像素）：")
                 .arg(check.size.width())
                 .arg(check.size.height())
                 .arg(double(engine.pixelLimit()) / 1e6, 0, 'g', 6) +
             source;
    case PictureProblem::NotAPicture:
      break;
  }
  // A NotAPicture file of zero bytes gets its own message.
  if (QFileInfo(source).size() == 0) return QStringLiteral("文件是空的：") + source;
  return QStringLiteral("不是图片，或文件已损坏：") + source;
}

SingleConversion::Result SingleConversion::convert(const PictureEngine& engine, const QString& source,
                                                   const SizeBoxes& boxes, const ConversionSettings& settings,
                                                   QSize sourceSize, const CommandSizes& command) {
  Result result;
  const QString format = formatWord(settings.format);
  const auto w = ResizeGeometry::parseNumber(boxes.width);
  const auto h = ResizeGeometry::parseNumber(boxes.height);
  // Both sides are rounded half to even, so "800.5" names and sizes the output as 800; a box with
  // no number gives 0, which sideFits then refuses, while its raw text still goes into the output
  // name.
  const qint64 width = w ? ResizeGeometry::roundHalfEven(*w) : 0;
  const qint64 height = h ? ResizeGeometry::roundHalfEven(*h) : 0;
  // Another file of the folder whose output would have the same name keeps
  // it; this one's output is then numbered as in the batch.
  result.outputPath = ownOutputPath(engine, source, w ? QString::number(width) : boxes.width,
                                    h ? QString::number(height) : boxes.height, format);
  // A caller waits for this file to appear; one left by an earlier run must
  // not pass for the result of this one, also when this one fails early.
  if (QFile::exists(result.outputPath) && !QFile::remove(result.outputPath)) {
    result.failure = QStringLiteral("无法替换已有的文件：") + result.outputPath;
    return result;
  }
  const QFileInfo info(source);
  const PictureCheck check = engine.check(source);
  if (!check.ok()) {
    result.failure = problemText(engine, check, source);
    return result;
  }
  // The message repeats the box texts as typed, not the rounded numbers.
  if (!ResizeGeometry::sideFits(double(width)) || !ResizeGeometry::sideFits(double(height))) {
    result.failure = QStringLiteral("宽和高必须是1到%1之间的整数：%2 x %3")
                         .arg(ResizeGeometry::kMaxSide)
                         .arg(boxes.width, boxes.height);
    return result;
  }
  const ResizedPicture picture =
      engine.resizeToBox(source, int(width), int(height), settings.fillEdges, settings.fillColour);
  if (picture.isNull()) {
    result.failure = QStringLiteral("不是图片，或文件已损坏：") + source;
    return result;
  }
  const QByteArray bytes = PictureEngine::encode(picture, format, settings.qualityText);
  if (bytes.isEmpty()) {
    result.failure = QStringLiteral("无法编码为") + format.toUpper() + QStringLiteral("：") + source;
    return result;
  }
  // Only a write failure sets failureShown, so the caller does not report it a second time.
  if (!PictureEngine::saveEncoded(bytes, result.outputPath)) {
    result.failure = QStringLiteral("无法写入：") + result.outputPath;
    result.failureShown = true;
    return result;
  }
  result.converted = true;
  // The result text gets the rounded whole numbers, not the box texts, so its factors match the
  // file written.
  SizeBoxes used = boxes;
  used.width = QString::number(width);
  used.height = QString::number(height);
  result.resultText = resultText(source, info.size(), result.outputPath, QFileInfo(result.outputPath).size(), used,
                                 settings.qualityText, sourceSize, command);
  return result;
}

QString SingleConversion::resultText(const QString& source, qint64 sourceBytes, const QString& output,
                                     qint64 outputBytes, const SizeBoxes& boxes, const QString& qualityText,
                                     QSize sourceSize, const CommandSizes& command) {
  // Output over source bytes in percent: 250000 of 1000000 bytes passes 25 to twoDecimals; a
  // zero-byte source shows "--".
  const QString ratio =
      sourceBytes > 0 ? NumberText::twoDecimals(double(outputBytes) * 100.0 / double(sourceBytes)) : QStringLiteral("--");
  // A command factor is shown as given; otherwise pixels over the source side, e.g. 960 of 1920
  // gives 0.5; an unknown side gives "--".
  auto factor = [](double cmdFactor, const QString& pixels, int sourceSide) {
    if (cmdFactor != 0) return NumberText::twoDecimals(cmdFactor);
    if (sourceSide <= 0) return QStringLiteral("--");
    return NumberText::twoDecimals(ResizeGeometry::parseNumber(pixels).value_or(0) / sourceSide);
  };
  const QStringList lines{
      QStringLiteral("转换成功！"),
      QString(),
      QStringLiteral("压缩率：") + ratio + QStringLiteral("%，压缩质量：") + qualityText,
      QStringLiteral("转换前(") + NumberText::kilobytes(sourceBytes) + QStringLiteral("K)：") + source,
      QStringLiteral("转换后(") + NumberText::kilobytes(outputBytes) + QStringLiteral("K)：") + output,
      QString(),
      QStringLiteral("缩放倍数：宽") + factor(command.widthFactor, boxes.width, sourceSize.width()) + QStringLiteral("倍，高") +
          factor(command.heightFactor, boxes.height, sourceSize.height()) + QStringLiteral("倍"),
  };
  // Lines are joined with CR LF.
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace mh::snapscale
