#pragma once
// The faces the first bill type opened is written in, loaded ahead: the
// record grid's cells and header and the blocks' face. The first text of a
// script in a face has Qt look up its fallback faces and load them, and the
// first glyphs drawn in a face start its glyph cache; on the first grid open
// that was a third of the time. Done after the window's first paint
// (RunAfterFirstPaint), never in the start-up itself.
namespace mh {

void PreloadTextFaces();

}  // namespace mh
