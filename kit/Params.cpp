/*
 * Keeps a list of labelled rows tied to the application's variables and lets ImGui show and edit
 * them. The add calls append a Row holding a raw pointer and the Kind that matches its type, and
 * draw casts the pointer back by that Kind, so the two must always agree. The values themselves
 * are not copied, so a bound variable has to outlive its row or the last draw. Rows appear in the
 * order they were added.
 */
#include "kit/Params.h"

#include "imgui.h"

#include <string>

namespace kit {

Params::Params(const std::string& name, int width, int height, const ColorA& color)
    : name_(name), width_(width), height_(height), color_(color)
{
}

std::shared_ptr<Params> Params::create(const std::string& name, int width, int height,
                                       const ColorA& color)
{
    return std::make_shared<Params>(name, width, height, color);
}

void Params::addParam(const std::string& label, bool* value, bool readOnly)
{
    rows_.push_back({label, Kind::Bool, value, readOnly, {}, ""});
}

void Params::addParam(const std::string& label, std::int32_t* value, bool readOnly)
{
    rows_.push_back({label, Kind::Int32, value, readOnly, {}, ""});
}

void Params::addParam(const std::string& label, float* value, bool readOnly)
{
    rows_.push_back({label, Kind::Float, value, readOnly, {}, ""});
}

// The labels are copied into the row, so the caller's list may go away afterwards; the bound int
// may not.
void Params::addParam(const std::string& label, const std::vector<std::string>& enumLabels,
                      std::int32_t* value, const std::string& options, bool readOnly)
{
    rows_.push_back({label, Kind::Enum, value, readOnly, enumLabels, options});
}

void Params::addSeparator(const std::string& name, const std::string& options)
{
    rows_.push_back({name, Kind::Separator, nullptr, false, {}, options});
}

void Params::clear()
{
    rows_.clear();
}

void Params::draw()
{
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    // FirstUseEver applies the position and size only while ImGui has no stored ones for this
    // window, so a bar the user moved or resized stays that way.
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width_), static_cast<float>(height_)),
                             ImGuiCond_FirstUseEver);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(color_.r, color_.g, color_.b, color_.a));
    // Tight rows, so that a bar of a few hundred pixels shows some fifteen rows without scrolling.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, 1.0f));
    // Two style variables and one colour are now pushed; both ways out below must pop exactly that
    // many.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f, 2.0f));
    // A collapsed bar submits no rows; End is due either way.
    if (!ImGui::Begin(name_.c_str())) {
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor();
        return;
    }
    // Values start at 60 % of the configured width, so a bar created 300 wide has them at 180,
    // even after the user resizes it.
    const float valueColumn = static_cast<float>(width_) * 0.6f;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        // The row index goes into the ImGui id, since every value widget shares the label
        // "##value" and would otherwise clash with the others.
        ImGui::PushID(static_cast<int>(i));
        if (row.kind == Kind::Separator) {
            ImGui::Separator();
            ImGui::PopID();
            continue;
        }
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(row.label.c_str());
        ImGui::SameLine(valueColumn);
        // A negative width stretches the widget to 1 pixel short of the right edge.
        ImGui::SetNextItemWidth(-1.0f);
        switch (row.kind) {
        case Kind::Bool:
            if (row.readOnly)
                ImGui::BeginDisabled();
            ImGui::Checkbox("##value", static_cast<bool*>(row.address));
            if (row.readOnly)
                ImGui::EndDisabled();
            break;
        case Kind::Int32:
            if (row.readOnly)
                ImGui::Text("%d", static_cast<int>(*static_cast<std::int32_t*>(row.address)));
            else
                ImGui::InputScalar("##value", ImGuiDataType_S32, row.address);
            break;
        case Kind::Float:
            if (row.readOnly)
                ImGui::Text("%.4g", static_cast<double>(*static_cast<float*>(row.address)));
            else
                ImGui::InputFloat("##value", static_cast<float*>(row.address), 0.0f, 0.0f, "%.4g");
            break;
        case Kind::Enum: {
            std::int32_t* value = static_cast<std::int32_t*>(row.address);
            // An int outside the labels is shown as its number and left alone until the user picks
            // an entry: with three labels, 5 previews as "5".
            const bool known = *value >= 0 && *value < static_cast<std::int32_t>(row.enumLabels.size());
            const std::string preview = known ? row.enumLabels[*value] : std::to_string(*value);
            if (row.readOnly)
                ImGui::BeginDisabled();
            if (ImGui::BeginCombo("##value", preview.c_str())) {
                for (size_t k = 0; k < row.enumLabels.size(); ++k) {
                    // The index as id keeps entries with equal labels apart.
                    ImGui::PushID(static_cast<int>(k));
                    const bool selected = static_cast<std::int32_t>(k) == *value;
                    if (ImGui::Selectable(row.enumLabels[k].c_str(), selected))
                        *value = static_cast<std::int32_t>(k);
                    ImGui::PopID();
                }
                ImGui::EndCombo();
            }
            if (row.readOnly)
                ImGui::EndDisabled();
            break;
        }
        case Kind::Separator:
            break;
        }
        ImGui::PopID();
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

} // namespace kit
