#include "kit/Params.h"

#include "imgui.h"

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
}

} // namespace kit
