// A canvas that draws nothing and records what the painter asks of it: every
// operation in order, and the lines, polygons and texts with the pen, brush
// and font they were drawn with.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"

namespace molvex {

struct RecordedLine {
    CanvasPoint From, To;
    CanvasColor Color = 0;
    int Width = 0;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

struct RecordedPolygon {
    std::vector<CanvasPoint> Points;
    CanvasColor Fill = 0;
    bool Filled = false;
    bool Outlined = false;
};

struct RecordedText {
    std::string Text;
    int X = 0, Y = 0;
    std::string FontName;
    int FontSize = 0;
};

class RecordingCanvas : public Canvas {
public:
    // Every operation as a line of text, e.g. "LineTo 10 20", in call order.
    std::vector<std::string> Log;
    std::vector<RecordedLine> Lines;
    std::vector<RecordedPolygon> Polygons;
    std::vector<RecordedText> Texts;

    // The extent of a text: this many pixels per character and per font point
    // wide and a fixed height per point, so that tests can work out positions.
    static TextSize ExtentOf(const std::string& text, int font_size) {
        return {static_cast<int>(text.size()) * font_size / 2, font_size + 4};
    }

    void SetPenColor(CanvasColor color) override {
        pen_color_ = color;
        Record("PenColor " + std::to_string(color));
    }
    void SetPenStyle(PenStyle style) override {
        pen_style_ = style;
        Record(style == PenStyle::Solid ? "PenStyle solid" : "PenStyle clear");
    }
    void SetPenWidth(int width) override {
        pen_width_ = width;
        Record("PenWidth " + std::to_string(width));
    }
    void SetBrushColor(CanvasColor color) override {
        brush_color_ = color;
        brush_style_ = BrushStyle::Solid;
        Record("BrushColor " + std::to_string(color));
    }
    void SetBrushStyle(BrushStyle style) override {
        brush_style_ = style;
        Record(style == BrushStyle::Solid ? "BrushStyle solid" : "BrushStyle clear");
    }
    void SetFontName(const std::string& name) override {
        font_name_ = name;
        Record("FontName " + name);
    }
    void SetFontSize(int points) override {
        font_size_ = points;
        Record("FontSize " + std::to_string(points));
    }
    void FillRect(int left, int top, int right, int bottom) override {
        Record("FillRect " + Numbers({left, top, right, bottom}));
    }
    void MoveTo(int x, int y) override {
        position_ = {x, y};
        Record("MoveTo " + Numbers({x, y}));
    }
    void LineTo(int x, int y) override {
        if (pen_style_ == PenStyle::Solid)
            Lines.push_back({position_, {x, y}, pen_color_, pen_width_});
        position_ = {x, y};
        Record("LineTo " + Numbers({x, y}));
    }
    void Polygon(const std::vector<CanvasPoint>& points) override {
        Polygons.push_back({points, brush_color_, brush_style_ == BrushStyle::Solid,
                            pen_style_ == PenStyle::Solid});
        std::string text = "Polygon";
        for (const CanvasPoint& p : points) text += " " + Numbers({p.X, p.Y});
        Record(text);
    }
    TextSize TextExtent(const std::string& text) override { return ExtentOf(text, font_size_); }
    void TextOut(int x, int y, const std::string& text) override {
        Texts.push_back({text, x, y, font_name_, font_size_});
        Record("TextOut " + Numbers({x, y}) + " " + text);
    }

    // The recorded texts equal to `text`.
    std::vector<RecordedText> TextsNamed(const std::string& text) const {
        std::vector<RecordedText> found;
        for (const RecordedText& t : Texts) {
            if (t.Text == text) found.push_back(t);
        }
        return found;
    }

    // The lines drawn in `color`.
    std::vector<RecordedLine> LinesIn(CanvasColor color) const {
        std::vector<RecordedLine> found;
        for (const RecordedLine& line : Lines) {
            if (line.Color == color) found.push_back(line);
        }
        return found;
    }

private:
    static std::string Numbers(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
        return text;
    }
    void Record(std::string entry) { Log.push_back(std::move(entry)); }

    CanvasColor pen_color_ = 0, brush_color_ = 0xFFFFFF;
    PenStyle pen_style_ = PenStyle::Solid;
    BrushStyle brush_style_ = BrushStyle::Solid;
    int pen_width_ = 1;
    std::string font_name_;
    int font_size_ = 0;
    CanvasPoint position_;
};

}  // namespace molvex
