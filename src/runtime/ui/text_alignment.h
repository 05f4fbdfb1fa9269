/*
 * Nine text alignments whose order layoutText decodes by remainder and division.
 */
#pragma once
namespace gloam {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace gloam
