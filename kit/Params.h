#pragma once
// The parameter panel: one named bar of rows bound by address to the application's variables,
// drawn with Dear ImGui inside the window. Rows are plain data (inspectable in tests without a
// window); ImGui is touched only by draw() and by the launcher's event routing, which hands mouse
// and key events to ImGui before the application. Implemented: on/off switches (bool, read-write
// or read-only), numbers (32-bit int or float, read-write or read-only), lists of labels bound to
// an int, separators, clear. Not implemented: per-row option strings (kept, not interpreted),
// groups, help texts, shortcut keys, saving the layout.

#include "kit/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Params {
public:
    enum class Kind { Bool, Int32, Float, Enum, Separator };

    struct Row {
        std::string label;
        Kind kind = Kind::Separator;
        void* address = nullptr; // bool*, std::int32_t* or float* by kind; nullptr for a separator
        bool readOnly = false;
        std::vector<std::string> enumLabels; // Enum rows: the label of value i is enumLabels[i]
        std::string options;                 // option text as given
    };

    Params(const std::string& name, int width, int height, const ColorA& color);
    static std::shared_ptr<Params> create(const std::string& name, int width, int height,
                                          const ColorA& color);

    void addParam(const std::string& label, bool* value, bool readOnly = false);
    void addParam(const std::string& label, std::int32_t* value, bool readOnly = false);
    void addParam(const std::string& label, float* value, bool readOnly = false);
    // A list of labels; the bound int holds the index of the chosen label.
    void addParam(const std::string& label, const std::vector<std::string>& enumLabels,
                  std::int32_t* value, const std::string& options = "", bool readOnly = false);
    void addSeparator(const std::string& name = "", const std::string& options = "");
    void clear(); // removes every row

    // Draws the bar into the current ImGui frame (a no-op without an ImGui context); read-write
    // rows write the user's choice straight into the bound variable.
    void draw();

    const std::vector<Row>& rows() const { return rows_; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const ColorA& color() const { return color_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    ColorA color_;
    std::vector<Row> rows_;
};
using ParamsRef = std::shared_ptr<Params>;

} // namespace kit
