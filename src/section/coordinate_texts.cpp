#include "section/coordinate_texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorvek {

namespace {

constexpr const char* kOutlineFaultText = "HATA: Kesit koordinatları hatalı";
constexpr const char* kTooFewPointsText = "HATA: Kesit nokta sayisi en az 3 olmalı";
constexpr const char* kTooManyPointsText = "HATA: Kesit nokta sayısı en fazla 500 olabilir";
constexpr const char* kTooFewBarsText = "HATA: Donatı koordinatları verilmemiş";
constexpr const char* kTooManyBarsText = "HATA: Donatı sayısı en fazla 4000 olabilir";
constexpr const char* kCoordinateSound = "HkoordiHatali.wav";
constexpr const char* kFaultyLineSound = "HkkordiHatali.wav";
constexpr const char* kMissingBarsSound = "YDonatiKoordinatlariniVermelisiniz.wav";

// Coordinates of a bar slot that no line has filled yet; bar lines naming it are refused.
constexpr long double kUndefinedCoordinate = 1e99L;

// Results of a bar-line step.
constexpr int kBarLineAdded = 0;
constexpr int kBarLineUndefined = 1;
constexpr int kBarLineUnreadable = -1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AddErrorNotice(SectionModel& model, const std::string& text, const char* sound) {
    model.notices.push_back({text, "HATA", "TamamHata1", sound, text});
}

// The lines of a memo; the text is rebuilt only when a line was rewritten, so an untouched
// text keeps its own line breaks.
class MemoLines {
  public:
    explicit MemoLines(std::string& text) : MemoLines(text, SplitLines(text)) {}
    // `lines`: the text already split.
    MemoLines(std::string& text, std::vector<std::string> lines)
        : text_(text), lines_(std::move(lines)) {
        trailingBreak_ = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    }
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int i) const { return lines_[static_cast<std::size_t>(i)]; }
    void Set(int i, std::string line) {
        std::string& slot = lines_[static_cast<std::size_t>(i)];
        if (slot == line) return;
        slot = std::move(line);
        changed_ = true;
    }
    void Store() {
        if (!changed_) return;
        text_ = JoinLines(lines_);
        if (trailingBreak_) text_ += "\r\n";
    }

  private:
    std::string& text_;
    std::vector<std::string> lines_;
    bool trailingBreak_ = false;
    bool changed_ = false;
};

// A line quoted in an explanation, cut so that the explanation always fits its 255-character
// field: at most 240 bytes (so at most 240 characters), at a character boundary, and "…".
std::string QuotedLine(const std::string& line) {
    constexpr std::size_t kMostBytes = 240;
    if (line.size() <= kMostBytes) return line;
    std::size_t end = kMostBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end) + "\u2026";
}

// Upper case changes only the letters a … z and what lies beyond ASCII: a line of digits,
// signs, blanks and capitals is its own upper case.
bool IsUpperCase(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

// "T i j" with two whole numbers 0 … 4000 after the "T".
bool IsWellFormedBarLine(const std::string& line) {
    const std::string rest = TrimBlanks(std::string_view(line).substr(1));
    const std::size_t blank = rest.find(' ');
    if (blank == std::string::npos) return false;
    return ParseBarNumber(TrimBlanks(std::string_view(rest).substr(0, blank))) &&
           ParseBarNumber(TrimBlanks(std::string_view(rest).substr(blank + 1)));
}

}  // namespace

std::optional<int> ParseBarNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > kMaxBars) return std::nullopt;
    }
    if (negative && value != 0) return std::nullopt;
    return value;
}

std::optional<Point> ParsePointLine(std::string_view line) {
    const std::string trimmed = TrimBlanks(line);
    const std::size_t blank = trimmed.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    const auto x = ParseNumberText(std::string_view(trimmed).substr(0, blank));
    const auto y = ParseNumberText(std::string_view(trimmed).substr(blank + 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::string PointLine(const Point& point) {
    return NumberText(point.x) + " " + NumberText(point.y);
}

std::string PointLinesText(std::span<const Point> points) {
    std::vector<std::string> lines;
    for (const Point& p : points) lines.push_back(PointLine(p));
    return JoinLines(lines);
}

SectionTexts DefaultPolygonTexts(const DefaultPolygonLimits& limits) {
    const long double w = limits.minB, c = limits.minCover;
    long double h = limits.minB;
    // The depth is rounded up to whole centimetres, so that it is the same in every unit.
    if (limits.minB > 0 && limits.minAc > limits.minB * limits.minD) {
        const long double cm = limits.minAc / limits.minB * limits.centimetresPerUnit;
        h = std::ceil(cm - 1e-9L) / limits.centimetresPerUnit;
    }
    const Point outline[] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    const Point bars[] = {{c, c}, {c, h - c}, {w - c, h - c}, {w - c, c}};
    return {PointLinesText(outline), PointLinesText(bars)};
}

int ReadOutlineText(SectionModel& model, SectionTexts& texts, const DefaultPolygonLimits& limits) {
    Outline& outline = model.outline;
    outline.Clear();
    std::vector<std::string> split = SplitLines(texts.outline);
    if (split.size() < 3) {
        texts = DefaultPolygonTexts(limits);
        split = SplitLines(texts.outline);
    }

    MemoLines lines(texts.outline, std::move(split));
    bool tooManyPoints = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::size_t remark = lines[i].find('<');
        std::string part = TrimBlanks(std::string_view(lines[i]).substr(0, remark));
        if (part.empty()) continue;
        if (remark != std::string::npos) lines.Set(i, part);
        const auto point = ParsePointLine(part);
        if (!point || outline.Full()) {
            tooManyPoints = point.has_value();
            lines.Set(i, part + kFaultyLineMark);
            // No box here: the explanation and the sound wait for the next message.
            model.notices.push_back({"", "", "", kFaultyLineSound, kOutlineFaultText});
            break;
        }
        outline.Add(*point);
    }
    lines.Store();
    outline.Close();

    if (tooManyPoints) {
        AddErrorNotice(model, kTooManyPointsText, kCoordinateSound);
        return 1;
    }
    if (outline.count < 3) {
        AddErrorNotice(model, kTooFewPointsText, kCoordinateSound);
        return 1;
    }
    return 0;
}

int ReadBarText(SectionModel& model, const SectionDimensions& dims, std::string& barText,
                const BarLineStep& addBarsBetween) {
    BarList& bars = model.bars;
    bars.Clear();
    bars.points.fill({kUndefinedCoordinate, kUndefinedCoordinate});

    MemoLines lines(barText);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string s = TrimBlanks(lines[i]);
        const std::size_t remark = s.find('<');
        if (remark != std::string::npos) {
            s = TrimBlanks(std::string_view(s).substr(0, remark));
            lines.Set(i, s);
        }
        if (!IsUpperCase(s)) s = TurkishUpperText(s);
        if (s.empty()) continue;

        bool faulty = false, overflow = false;
        if (s[0] == 'T') {
            const int added = IsWellFormedBarLine(s) && addBarsBetween
                                  ? addBarsBetween(model, dims, s)
                                  : kBarLineUnreadable;
            if (added == kBarLineUndefined) {
                lines.Set(i, s + kFaultyLineMark);
                continue;
            }
            faulty = added != kBarLineAdded;
            overflow = faulty && added != kBarLineUnreadable;
        } else {
            const auto point = ParsePointLine(s);
            faulty = !point || bars.Full();
            overflow = point && bars.Full();
            if (!faulty) bars.Add(*point);
        }
        if (faulty) {
            lines.Set(i, s + kFaultyLineMark);
            lines.Store();
            if (overflow) {
                AddErrorNotice(model, kTooManyBarsText, kFaultyLineSound);
                return 1;
            }
            AddErrorNotice(model, "HATA: " + QuotedLine(s), kFaultyLineSound);
            return 0;
        }
    }
    lines.Store();
    if (bars.count < 3) {
        AddErrorNotice(model, kTooFewBarsText, kMissingBarsSound);
        return 1;
    }
    return 0;
}

}  // namespace dorvek
