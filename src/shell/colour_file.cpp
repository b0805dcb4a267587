#include "shell/colour_file.hpp"

#include <fstream>
#include <iterator>
#include <optional>

#include "console/number_format.hpp"

namespace ventaro {
namespace {

// Fields of list-form input: a field ends at a comma or a line end; blank lines between
// records are skipped; a quoted field may hold commas.
class ListReader {
 public:
  explicit ListReader(std::string text) : text_(std::move(text)) {}

  std::optional<std::string> next() {
    skipBlanks();
    if (!afterComma_) {
      while (pos_ < text_.size() && isLineEnd(text_[pos_])) {
        ++pos_;
        skipBlanks();
      }
    }
    if (pos_ >= text_.size() && !afterComma_) return std::nullopt;
    std::string field;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != '"' && !isLineEnd(text_[pos_]))
        field.push_back(text_[pos_++]);
      if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
      skipBlanks();
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
        field.push_back(text_[pos_++]);
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    afterComma_ = pos_ < text_.size() && text_[pos_] == ',';
    if (afterComma_) ++pos_;
    return field;
  }

 private:
  static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string text_;
  std::size_t pos_ = 0;
  bool afterComma_ = false;
};

// A colour number of the file: the whole part of a value from 0 up to `limit` (exclusive).
// Anything else, down to a value too large for any integer or for single precision itself, is
// refused before it is converted, since no colour could stand for it.
int colourNumber(const std::string& field, int limit, int record) {
  const ParsedNumber number = parseLeadingNumber(field);
  const float value = number.value;
  if (number.status == ParsedNumber::Status::overflow ||
      !(value >= 0.0f && value < static_cast<float>(limit)))
    throw StartupError("Colour out of range (foreground 0 to 31, background 0 to 7) in record " +
                       std::to_string(record));
  return static_cast<int>(value);
}

}  // namespace

ColourScheme readColourScheme(std::istream& in) {
  ListReader reader(std::string(std::istreambuf_iterator<char>(in), {}));
  ColourScheme scheme;
  for (int pair = 1; pair <= ColourScheme::kPairs; ++pair) {
    auto foreground = reader.next();
    auto background = reader.next();
    auto label = reader.next();  // describes the pair; not used
    if (!foreground || !background || !label) throw StartupError("Input past end of file");
    scheme.pair(pair).foreground = colourNumber(*foreground, 32, pair);
    scheme.pair(pair).background = colourNumber(*background, 8, pair);
  }
  return scheme;
}

std::filesystem::path findColourFile(const std::filesystem::path& fallbackDirectory) {
  std::error_code error;
  const std::filesystem::path here = kColourFileName;
  if (std::filesystem::is_regular_file(here, error)) return here;
  if (!fallbackDirectory.empty()) {
    const auto beside = fallbackDirectory / kColourFileName;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
  }
  throw StartupError(std::string("File not found: ") + kColourFileName);
}

ColourScheme loadColourScheme(const std::filesystem::path& fallbackDirectory) {
  const auto path = findColourFile(fallbackDirectory);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StartupError("File not found: " + path.string());
  try {
    return readColourScheme(in);
  } catch (const StartupError& error) {
    throw StartupError(std::string(error.what()) + ": " + path.string());
  }
}

}  // namespace ventaro
