// A reader of DVI's command stream, as far as the postamble: every command is stepped over by its
// length, the ones that matter here are kept.
#include "DviScan.h"

namespace zuviver {

namespace {

// A cursor over the bytes. Every read checks has first, so at_ never passes the size and the
// subtraction in has cannot wrap.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool atEnd() const { return at_ >= bytes_.size(); }
  bool has(size_t n) const { return bytes_.size() - at_ >= n; }
  // An unsigned value of n bytes, big-endian; false when the file ends first.
  bool unsignedValue(size_t n, uint32_t& value) {
    if (!has(n)) return false;
    value = 0;
    // Big-endian: the bytes 01 02 with n 2 give 0x0102, that is 258.
    for (size_t i = 0; i < n; ++i) value = (value << 8) | static_cast<unsigned char>(bytes_[at_++]);
    return true;
  }
  bool skip(size_t n) {
    if (!has(n)) return false;
    at_ += n;
    return true;
  }
  bool text(size_t n, std::string& out) {
    if (!has(n)) return false;
    out.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// Opcodes of the DVI format. Codes below Set1 are set_char commands, each setting the character of
// its own code.
enum : unsigned {
  Set1 = 128,
  SetRule = 132,
  Put1 = 133,
  PutRule = 137,
  Nop = 138,
  Bop = 139,
  Eop = 140,
  Push = 141,
  Pop = 142,
  Right1 = 143,
  W0 = 147,
  W1 = 148,
  X0 = 152,
  X1 = 153,
  Down1 = 157,
  Y0 = 161,
  Y1 = 162,
  Z0 = 166,
  Z1 = 167,
  FntNum0 = 171,
  FntNum63 = 234,
  Fnt1 = 235,
  Xxx1 = 239,
  FntDef1 = 243,
  Pre = 247,
  Post = 248,
  Dir = 255
};

// Commands whose argument is one value of 1 to 4 bytes, by the first of their four codes.
bool sizedArgument(unsigned op, size_t& size) {
  // Each command has four codes, first to first+3, taking 1 to 4 bytes. For example, code 130 is
  // Set1+2 and takes a 3-byte argument.
  for (unsigned first : {Set1, Put1, Right1, W1, X1, Down1, Y1, Z1, Fnt1}) {
    if (op >= first && op < first + 4) {
      size = op - first + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<DviContents> scanDvi(std::string_view bytes) {
  Reader in(bytes);
  uint32_t op = 0, value = 0;
  // The preamble is pre, then 13 bytes (id 1, num 4, den 4, mag 4), then a comment whose length is
  // its own first byte.
  if (!in.unsignedValue(1, op) || op != Pre || !in.skip(13) || !in.unsignedValue(1, value) ||
      !in.skip(value)) {
    return std::nullopt;
  }
  DviContents dvi;
  for (;;) {
    if (!in.unsignedValue(1, op)) return std::nullopt;  // ended without a postamble
    size_t size = 0;
    // Commands with no argument: set_char, nop, eop, push, pop, the spacing commands that reuse w,
    // x, y or z, and fnt_num.
    if (op < Set1 || op == Nop || op == Eop || op == Push || op == Pop || op == W0 || op == X0 ||
        op == Y0 || op == Z0 || (op >= FntNum0 && op <= FntNum63)) {
      continue;
    }
    if (sizedArgument(op, size)) {
      if (!in.skip(size)) return std::nullopt;
    } else if (op == SetRule || op == PutRule) {
      // A rule carries its height and width, 4 bytes each.
      if (!in.skip(8)) return std::nullopt;
    } else if (op == Bop) {
      // bop carries ten counts. They are kept only while pages is still 0, so only the first
      // page's counts survive. A 4-byte pointer to the previous bop follows them.
      for (int32_t& count : dvi.firstPageCounts) {
        if (!in.unsignedValue(4, value)) return std::nullopt;
        if (dvi.pages == 0) count = static_cast<int32_t>(value);
      }
      if (!in.skip(4)) return std::nullopt;
      ++dvi.pages;
    } else if (op >= Xxx1 && op < Xxx1 + 4) {
      std::string special;
      // xxx gives a length of 1 to 4 bytes, then that many bytes of special text.
      if (!in.unsignedValue(op - Xxx1 + 1, value) || !in.text(value, special)) return std::nullopt;
      dvi.specials.push_back(std::move(special));
    } else if (op >= FntDef1 && op < FntDef1 + 4) {
      uint32_t area = 0, name = 0;
      std::string font;
      // Steps over k (1 to 4 bytes) and the 12 bytes of checksum, scale and design size. Then
      // reads the area and name lengths and the area+name text, so FntDef1 skips 13 bytes.
      if (!in.skip(op - FntDef1 + 1 + 12) || !in.unsignedValue(1, area) ||
          !in.unsignedValue(1, name) || !in.text(area + name, font)) {
        return std::nullopt;
      }
      dvi.fonts.push_back(std::move(font));
    } else if (op == Dir) {
      // The pTeX direction command has one byte of direction.
      if (!in.skip(1)) return std::nullopt;
    } else if (op == Post) {
      // Reading stops at post; the postamble and what follows are not looked at.
      return dvi;
    } else {
      // Any other code, post_post and the undefined ones included, makes the stream not
      // well-formed.
      return std::nullopt;
    }
  }
}

}  // namespace zuviver
