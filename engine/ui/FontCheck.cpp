#include "engine/ui/FontCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

using Fault = std::optional<std::string>;

constexpr std::size_t MAX_FONT_BYTES = std::size_t{64} << 20;
// Deeper than any real font nests its composites; bounds the rasterizer's recursion.
constexpr int MAX_COMPOSITE_DEPTH = 8;
constexpr std::uint64_t MAX_GLYPH_POINTS = 1 << 16;
// Outlines, boxes and line metrics beyond this many em cannot be meant, and would ask for
// bitmaps of gigabytes at large text sizes.
constexpr int MAX_EMS = 4;

// Composite flags, as the rasterizer reads them.
constexpr std::uint16_t ARGS_ARE_WORDS = 0x0001;
constexpr std::uint16_t ARGS_ARE_XY_VALUES = 0x0002;
constexpr std::uint16_t HAS_SCALE = 0x0008;
constexpr std::uint16_t MORE_COMPONENTS = 0x0020;
constexpr std::uint16_t HAS_XY_SCALE = 0x0040;
constexpr std::uint16_t HAS_TWO_BY_TWO = 0x0080;

// Outline point flags.
constexpr std::uint8_t ON_CURVE = 0x01;
constexpr std::uint8_t X_SHORT = 0x02;
constexpr std::uint8_t Y_SHORT = 0x04;
constexpr std::uint8_t REPEAT = 0x08;
constexpr std::uint8_t X_SAME_OR_POSITIVE = 0x10;
constexpr std::uint8_t Y_SAME_OR_POSITIVE = 0x20;
// The bits that say how each axis's delta is stored.
constexpr std::uint8_t FORM_BITS = X_SHORT | Y_SHORT | X_SAME_OR_POSITIVE | Y_SAME_OR_POSITIVE;

// Bytes of a point's x delta (low half) and y delta (high half) by its flag: a byte when short,
// none when the value repeats, else a word.
constexpr std::array<std::uint64_t, 256> COORDINATE_BYTES = [] {
  std::array<std::uint64_t, 256> bytes{};
  for (std::size_t flag = 0; flag < bytes.size(); ++flag) {
    const std::uint64_t x = (flag & X_SHORT) ? 1 : (flag & X_SAME_OR_POSITIVE) ? 0 : 2;
    const std::uint64_t y = (flag & Y_SHORT) ? 1 : (flag & Y_SAME_OR_POSITIVE) ? 0 : 2;
    bytes[flag] = x | (y << 32);
  }
  return bytes;
}();

// Bytes of one table; a read is only made after Has() said it is inside.
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::size_t Size() const { return _bytes.size(); }
  bool Has(std::uint64_t at, std::uint64_t count) const {
    return at <= _bytes.size() && count <= _bytes.size() - at;
  }
  std::uint8_t U8(std::size_t at) const { return _bytes[at]; }
  std::int8_t S8(std::size_t at) const { return static_cast<std::int8_t>(_bytes[at]); }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>((_bytes[at] << 8) | _bytes[at + 1]);
  }
  std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const { return (std::uint32_t{U16(at)} << 16) | U16(at + 2); }
  const std::uint8_t* At(std::size_t at) const { return _bytes.data() + at; }
  Bytes Part(std::size_t at, std::size_t count) const { return Bytes(_bytes.subspan(at, count)); }

 private:
  std::span<const std::uint8_t> _bytes;
};

// Each point's flag from the flags with their repeats, read from `in` up to `stop`, into `flags`;
// `lengths` gets both axes' byte lengths (COORDINATE_BYTES). Where the flags end, or nothing when
// they run past `stop`. A point takes at most two bytes (a flag and its repeat count), so when
// twice the points are there, no read needs a check.
template <bool Checked>
const std::uint8_t* ReadFlags(const std::uint8_t* in, const std::uint8_t* stop, std::uint8_t* flags,
                              std::size_t points, std::uint64_t& lengths) {
  for (std::uint8_t* const end = flags + points; flags != end;) {
    if (Checked && in == stop) return nullptr;
    const std::uint8_t flag = *in++;
    if (flag & REPEAT) {
      if (Checked && in == stop) return nullptr;
      const std::size_t count =
          std::min<std::size_t>(1u + *in++, static_cast<std::size_t>(end - flags));
      flags = std::fill_n(flags, count, flag);
      lengths += count * COORDINATE_BYTES[flag];
    } else {
      *flags++ = flag;
      lengths += COORDINATE_BYTES[flag];
    }
  }
  return in;
}

// One axis's next value from its delta, a byte or a word by the point's flag.
template <std::uint8_t ShortBit, std::uint8_t SameOrPositiveBit>
std::int64_t Step(std::uint8_t flag, const std::uint8_t*& deltas) {
  if (flag & ShortBit) {
    const std::int64_t delta = *deltas++;
    return (flag & SameOrPositiveBit) ? delta : -delta;
  }
  if (flag & SameOrPositiveBit) return 0;
  const std::int16_t delta = static_cast<std::int16_t>((deltas[0] << 8) | deltas[1]);
  deltas += 2;
  return delta;
}

struct Box {
  int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// Both axes' next values for a point whose flag is `Flag`: with the flag known, each axis is one
// straight read, so a point costs one jump instead of a branch per bit.
template <std::uint8_t Flag>
void Advance(std::int64_t& x, std::int64_t& y, const std::uint8_t*& xs, const std::uint8_t*& ys) {
  x += Step<X_SHORT, X_SAME_OR_POSITIVE>(Flag, xs);
  y += Step<Y_SHORT, Y_SAME_OR_POSITIVE>(Flag, ys);
}

// Whether the first `points` points, decoded from their x and y deltas (all there, as the caller
// has checked), lie in the box. Values are kept from the box's corner, so that one unsigned
// comparison an axis tests both of its sides.
bool PointsInside(const std::uint8_t* flags, std::size_t points, const std::uint8_t* xs,
                  const std::uint8_t* ys, const Box& box) {
  const std::uint64_t width = static_cast<std::uint64_t>(box.XMax - box.XMin);
  const std::uint64_t height = static_cast<std::uint64_t>(box.YMax - box.YMin);
  std::int64_t x = -std::int64_t{box.XMin}, y = -std::int64_t{box.YMin};
  for (const std::uint8_t* end = flags + points; flags != end; ++flags) {
    switch (*flags & FORM_BITS) {
      case 0x00:
        Advance<0x00>(x, y, xs, ys);
        break;
      case 0x02:
        Advance<0x02>(x, y, xs, ys);
        break;
      case 0x04:
        Advance<0x04>(x, y, xs, ys);
        break;
      case 0x06:
        Advance<0x06>(x, y, xs, ys);
        break;
      case 0x10:
        Advance<0x10>(x, y, xs, ys);
        break;
      case 0x12:
        Advance<0x12>(x, y, xs, ys);
        break;
      case 0x14:
        Advance<0x14>(x, y, xs, ys);
        break;
      case 0x16:
        Advance<0x16>(x, y, xs, ys);
        break;
      case 0x20:
        Advance<0x20>(x, y, xs, ys);
        break;
      case 0x22:
        Advance<0x22>(x, y, xs, ys);
        break;
      case 0x24:
        Advance<0x24>(x, y, xs, ys);
        break;
      case 0x26:
        Advance<0x26>(x, y, xs, ys);
        break;
      case 0x30:
        Advance<0x30>(x, y, xs, ys);
        break;
      case 0x32:
        Advance<0x32>(x, y, xs, ys);
        break;
      case 0x34:
        Advance<0x34>(x, y, xs, ys);
        break;
      case 0x36:
        Advance<0x36>(x, y, xs, ys);
        break;
    }
    if (static_cast<std::uint64_t>(x) > width || static_cast<std::uint64_t>(y) > height)
      return false;
  }
  return true;
}

struct GlyphState {
  enum { Unseen, Open, Done } Stage = Unseen;
  bool HasOutline = false;
  Box Bounds;
  std::uint64_t Points = 0;
};

std::string Glyph(int index) {
  return "glyph " + std::to_string(index);
}

class FontChecker {
 public:
  explicit FontChecker(std::span<const std::uint8_t> font) : _file(font) {}

  Fault Run() {
    if (_file.Size() > MAX_FONT_BYTES) return "larger than 64 MiB";
    if (Fault fault = Directory()) return fault;
    for (Fault (FontChecker::*part)() :
         {&FontChecker::Header, &FontChecker::Metrics, &FontChecker::Locations,
          &FontChecker::CharacterMap, &FontChecker::Kerning})
      if (Fault fault = (this->*part)()) return fault;
    _glyphs.assign(static_cast<std::size_t>(_glyphCount), {});
    for (int index = 0; index < _glyphCount; ++index)
      if (Fault fault = Visit(index, 0)) return fault;
    return std::nullopt;
  }

 private:
  Fault Directory() {
    if (!_file.Has(0, 12)) return "shorter than a font's header";
    const std::uint32_t version = _file.U32(0);
    if (version == 0x4F54544F) return "CFF outlines (OTTO) are not supported";
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
    _tableCount = _file.U16(4);
    if (_tableCount == 0 || !_file.Has(12, 16u * _tableCount)) return "table directory cut off";
    for (std::size_t i = 0; i < _tableCount; ++i) {
      const std::size_t entry = 12 + 16 * i;
      if (!_file.Has(_file.U32(entry + 8), _file.U32(entry + 12)))
        return "table " + Tag(entry) + " runs past the end of the file";
    }
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
      if (!Find(tag)) return std::string("no ") + tag + " table";
    return std::nullopt;
  }

  std::string Tag(std::size_t entry) const {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = static_cast<char>(_file.U8(entry + i));
      tag += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return "\"" + tag + "\"";
  }

  // The first entry of that tag, as the rasterizer finds it; nothing when there is none.
  std::optional<Bytes> Find(const char* tag) const {
    for (std::size_t i = 0; i < _tableCount; ++i) {
      const std::size_t entry = 12 + 16 * i;
      bool same = true;
      for (std::size_t k = 0; k < 4; ++k)
        same = same && _file.U8(entry + k) == static_cast<std::uint8_t>(tag[k]);
      if (same) return _file.Part(_file.U32(entry + 8), _file.U32(entry + 12));
    }
    return std::nullopt;
  }

  Fault Header() {
    const Bytes head = *Find("head");
    if (!head.Has(0, 54)) return "head table cut off";
    _unitsPerEm = head.U16(18);
    if (_unitsPerEm < 16 || _unitsPerEm > 16384)
      return "head: " + std::to_string(_unitsPerEm) + " units per em (16 to 16384 are allowed)";
    const std::uint16_t locationFormat = head.U16(50);
    if (locationFormat > 1) return "head: unknown glyph location format";
    _longLocations = locationFormat == 1;
    const Bytes maxp = *Find("maxp");
    if (!maxp.Has(0, 6)) return "maxp table cut off";
    _glyphCount = maxp.U16(4);
    if (_glyphCount == 0) return "maxp: no glyphs";
    return std::nullopt;
  }

  bool WithinEms(int value) const { return std::abs(value) <= MAX_EMS * _unitsPerEm; }

  Fault Metrics() {
    const Bytes hhea = *Find("hhea");
    if (!hhea.Has(0, 36)) return "hhea table cut off";
    if (!WithinEms(hhea.S16(4)) || !WithinEms(hhea.S16(6)) || !WithinEms(hhea.S16(8)))
      return "hhea: line metrics beyond 4 em";
    if (hhea.S16(4) < hhea.S16(6)) return "hhea: the ascender is below the descender";
    const int longMetrics = hhea.U16(34);
    if (longMetrics == 0 || longMetrics > _glyphCount)
      return "hhea: " + std::to_string(longMetrics) + " horizontal metrics for " +
             std::to_string(_glyphCount) + " glyphs";
    const std::uint64_t needed = 4u * longMetrics + 2u * (_glyphCount - longMetrics);
    if (!Find("hmtx")->Has(0, needed)) return "hmtx table cut off";
    return std::nullopt;
  }

  std::uint64_t Location(int index) const {
    const std::size_t at = static_cast<std::size_t>(index);
    return _longLocations ? _loca.U32(4 * at) : 2u * _loca.U16(2 * at);
  }

  Fault Locations() {
    _loca = *Find("loca");
    _glyf = *Find("glyf");
    if (!_loca.Has(0, (_glyphCount + 1u) * (_longLocations ? 4u : 2u))) return "loca table cut off";
    for (int index = 0; index < _glyphCount; ++index)
      if (Location(index) > Location(index + 1))
        return "loca: " + Glyph(index) + " ends before it starts";
    if (Location(_glyphCount) > _glyf.Size()) return "loca points past the end of the glyf table";
    return std::nullopt;
  }

  Fault CharacterMap() {
    const Bytes cmap = *Find("cmap");
    if (!cmap.Has(0, 4) || !cmap.Has(4, 8u * cmap.U16(2))) return "cmap table cut off";
    // The last Unicode subtable listed is the one the rasterizer keeps.
    std::optional<std::uint32_t> chosen;
    for (std::size_t i = 0; i < cmap.U16(2); ++i) {
      const std::size_t record = 4 + 8 * i;
      const std::uint16_t platform = cmap.U16(record);
      const std::uint16_t encoding = cmap.U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
        chosen = cmap.U32(record + 4);
    }
    if (!chosen) return "cmap has no Unicode subtable";
    if (!cmap.Has(*chosen, 2)) return "cmap subtable outside the cmap table";
    const Bytes map = cmap.Part(*chosen, cmap.Size() - *chosen);
    switch (map.U16(0)) {
      case 0:
        return map.Has(0, 6) && map.Has(0, map.U16(2)) ? Fault() : "cmap subtable cut off";
      case 6:
        return map.Has(0, 10) && map.Has(10, 2u * map.U16(8)) ? Fault() : "cmap subtable cut off";
      case 4:
        return SegmentMap(map);
      case 12:
      case 13:
        return map.Has(0, 16) && map.Has(16, 12u * std::uint64_t{map.U32(12)})
                   ? Fault()
                   : "cmap subtable cut off";
      default:
        return "cmap subtable format " + std::to_string(map.U16(0)) + " is not supported";
    }
  }

  // Format 4: the rasterizer's binary search trusts the search fields, and each segment's glyph
  // array is read for every character in the segment.
  Fault SegmentMap(const Bytes& map) {
    if (!map.Has(0, 14)) return "cmap subtable cut off";
    const std::uint16_t doubled = map.U16(6);
    if (doubled == 0 || doubled % 2 != 0) return "cmap: bad segment count";
    const std::size_t segments = doubled / 2;
    if (!map.Has(0, 16 + 8 * segments)) return "cmap subtable cut off";
    std::size_t power = 1, log = 0;
    while (power * 2 <= segments) {
      power *= 2;
      ++log;
    }
    if (map.U16(8) != 2 * power || map.U16(10) != log || map.U16(12) != 2 * (segments - power))
      return "cmap: search fields do not match the segment count";
    for (std::size_t k = 0; k < segments; ++k) {
      const std::uint16_t last = map.U16(14 + 2 * k);
      const std::uint16_t first = map.U16(16 + doubled + 2 * k);
      const std::size_t rangeAt = 16 + 3 * std::size_t{doubled} + 2 * k;
      const std::uint16_t rangeOffset = map.U16(rangeAt);
      if (rangeOffset == 0 || first > last) continue;
      if (!map.Has(rangeAt + rangeOffset, 2u * (last - first) + 2u))
        return "cmap: segment " + std::to_string(k) + " reads past the table";
    }
    return std::nullopt;
  }

  Fault Kerning() {
    const std::optional<Bytes> kern = Find("kern");
    if (!kern) return std::nullopt;
    if (!kern->Has(0, 4)) return "kern table cut off";
    if (kern->U16(2) < 1) return std::nullopt;
    if (!kern->Has(0, 10)) return "kern table cut off";
    if (kern->U16(8) != 1) return std::nullopt;
    if (!kern->Has(0, 12) || !kern->Has(18, 6u * kern->U16(10))) return "kern table cut off";
    return std::nullopt;
  }

  Fault Visit(int index, int depth) {
    GlyphState& state = _glyphs[static_cast<std::size_t>(index)];
    if (state.Stage == GlyphState::Done) return std::nullopt;
    if (state.Stage == GlyphState::Open) return Glyph(index) + " is a part of itself";
    if (depth > MAX_COMPOSITE_DEPTH) return Glyph(index) + " is nested more than 8 deep";
    state.Stage = GlyphState::Open;
    const std::uint64_t start = Location(index);
    const std::uint64_t end = Location(index + 1);
    Fault fault;
    if (end > start) fault = Outline(index, _glyf.Part(start, end - start), depth);
    state.Stage = GlyphState::Done;
    return fault;
  }

  Fault Outline(int index, const Bytes& glyph, int depth) {
    if (!glyph.Has(0, 10)) return Glyph(index) + " is cut off";
    const Box box{glyph.S16(2), glyph.S16(4), glyph.S16(6), glyph.S16(8)};
    if (box.XMin > box.XMax || box.YMin > box.YMax) return Glyph(index) + " has an inverted box";
    for (int value : {box.XMin, box.YMin, box.XMax, box.YMax})
      if (!WithinEms(value)) return Glyph(index) + "'s box is larger than 4 em";
    const int contours = glyph.S16(0);
    if (contours == 0) return std::nullopt;
    Fault fault =
        contours > 0 ? Simple(index, glyph, contours, box) : Composite(index, glyph, depth, box);
    if (fault) return fault;
    GlyphState& state = _glyphs[static_cast<std::size_t>(index)];
    if (state.Points > MAX_GLYPH_POINTS) return Glyph(index) + " has more than 65536 points";
    state.HasOutline = true;
    state.Bounds = box;
    return std::nullopt;
  }

  // Reads the outline as the rasterizer does: flags with their repeats, then the x and the y
  // deltas, each a byte or a word by its flag. Every point must lie in the glyph's box, which is
  // also the bitmap the rasterizer draws it into. The flags give both axes' byte lengths, so the
  // bounds are checked once a glyph and the coordinates then decoded without checks.
  Fault Simple(int index, const Bytes& glyph, int contours, const Box& box) {
    const std::size_t ends = 10;
    if (!glyph.Has(ends, 2u * contours + 2)) return Glyph(index) + " is cut off";
    for (int c = 1; c < contours; ++c)
      if (glyph.U16(ends + 2 * c) <= glyph.U16(ends + 2 * (c - 1)))
        return Glyph(index) + "'s contours are out of order";
    const std::size_t points = glyph.U16(ends + 2 * (contours - 1)) + 1u;
    std::size_t at = ends + 2 * contours;
    at += 2 + glyph.U16(at);
    if (!glyph.Has(at, 0)) return Glyph(index) + " is cut off";
    _flags.resize(points);
    std::uint8_t* flags = _flags.data();
    std::uint64_t lengths = 0;
    const std::uint8_t* const read = glyph.At(at);
    const std::uint8_t* const stop = glyph.At(glyph.Size());
    const std::uint8_t* const flagsEnd = glyph.Has(at, 2 * points)
                                             ? ReadFlags<false>(read, stop, flags, points, lengths)
                                             : ReadFlags<true>(read, stop, flags, points, lengths);
    if (!flagsEnd) return Glyph(index) + "'s flags are cut off";
    at += static_cast<std::size_t>(flagsEnd - read);
    const std::size_t xBytes = lengths & 0xFFFFFFFF, yBytes = lengths >> 32;
    if (!glyph.Has(at, xBytes)) return Glyph(index) + "'s coordinates are cut off";
    const std::size_t yAt = at + xBytes;
    // When the y deltas are cut off, the points before the cut are still read, and one of them
    // outside the box is the fault the rasterizer would meet first.
    const std::size_t whole =
        glyph.Has(yAt, yBytes) ? points : PointsWithin(glyph.Size() - yAt, points);
    if (!PointsInside(flags, whole, glyph.At(at), glyph.At(yAt), box))
      return Glyph(index) + " has a point outside its box";
    if (whole < points) return Glyph(index) + "'s coordinates are cut off";
    // A contour that starts off the curve is closed through the point after it; the last
    // point has none.
    const std::size_t lastStart = contours > 1 ? glyph.U16(ends + 2 * (contours - 2)) + 1u : 0;
    if (lastStart == points - 1 && !(flags[points - 1] & ON_CURVE))
      return Glyph(index) + " ends in a lone point off the curve";
    _glyphs[static_cast<std::size_t>(index)].Points = points;
    return std::nullopt;
  }

  // How many of the first `points` points have their y within `bytes`.
  std::size_t PointsWithin(std::size_t bytes, std::size_t points) const {
    std::size_t used = 0;
    for (std::size_t i = 0; i < points; ++i) {
      used += COORDINATE_BYTES[_flags[i]] >> 32;
      if (used > bytes) return i;
    }
    return points;
  }

  // Each part is another glyph placed by an offset and an optional 2x2 matrix; the parts, moved
  // as the rasterizer moves them, must stay inside this glyph's box.
  Fault Composite(int index, const Bytes& glyph, int depth, const Box& box) {
    std::size_t at = 10;
    std::uint64_t points = 0;
    for (bool more = true; more;) {
      if (!glyph.Has(at, 4)) return Glyph(index) + "'s parts are cut off";
      const std::uint16_t flags = glyph.U16(at);
      const int part = glyph.U16(at + 2);
      at += 4;
      more = flags & MORE_COMPONENTS;
      if (!(flags & ARGS_ARE_XY_VALUES)) return Glyph(index) + " places a part by points";
      const std::size_t argBytes = (flags & ARGS_ARE_WORDS) ? 4 : 2;
      const std::size_t matrixBytes = (flags & HAS_SCALE)        ? 2
                                      : (flags & HAS_XY_SCALE)   ? 4
                                      : (flags & HAS_TWO_BY_TWO) ? 8
                                                                 : 0;
      if (!glyph.Has(at, argBytes + matrixBytes)) return Glyph(index) + "'s parts are cut off";
      std::array<float, 6> m{1, 0, 0, 1, 0, 0};
      m[4] = argBytes == 4 ? glyph.S16(at) : glyph.S8(at);
      m[5] = argBytes == 4 ? glyph.S16(at + 2) : glyph.S8(at + 1);
      at += argBytes;
      const auto Fixed = [&](std::size_t offset) { return glyph.S16(at + offset) / 16384.0f; };
      if (matrixBytes == 2) {
        m[0] = m[3] = Fixed(0);
      } else if (matrixBytes == 4) {
        m[0] = Fixed(0);
        m[3] = Fixed(2);
      } else if (matrixBytes == 8) {
        m = {Fixed(0), Fixed(2), Fixed(4), Fixed(6), m[4], m[5]};
      }
      at += matrixBytes;
      if (part >= _glyphCount) return Glyph(index) + " uses a glyph the font does not have";
      if (Fault fault = Visit(part, depth + 1)) return fault;
      const GlyphState& used = _glyphs[static_cast<std::size_t>(part)];
      points += used.Points;
      if (used.HasOutline && !PlacedInside(used.Bounds, m, box))
        return Glyph(index) + " places a part outside its box";
    }
    _glyphs[static_cast<std::size_t>(index)].Points = points;
    return std::nullopt;
  }

  // The corners of the part's box through the rasterizer's own transform; the part's points lie
  // within them, so inside these corners is inside the box.
  static bool PlacedInside(const Box& part, const std::array<float, 6>& m, const Box& box) {
    const float xScale = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const float yScale = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    for (int x : {part.XMin, part.XMax})
      for (int y : {part.YMin, part.YMax}) {
        const float px = xScale * (m[0] * x + m[2] * y + m[4]);
        const float py = yScale * (m[1] * x + m[3] * y + m[5]);
        // Within one unit: the rasterizer truncates to whole units.
        if (!(px > box.XMin - 1.0f && px < box.XMax + 1.0f && py > box.YMin - 1.0f &&
              py < box.YMax + 1.0f))
          return false;
      }
    return true;
  }

  Bytes _file;
  std::size_t _tableCount = 0;
  int _unitsPerEm = 0;
  bool _longLocations = false;
  int _glyphCount = 0;
  Bytes _loca;
  Bytes _glyf;
  std::vector<GlyphState> _glyphs;
  std::vector<std::uint8_t> _flags;  // reused from glyph to glyph
};

}  // namespace

std::optional<std::string> FindFontFault(std::span<const std::uint8_t> font) {
  return FontChecker(font).Run();
}

}  // namespace engine
