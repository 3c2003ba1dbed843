#pragma once

#include <string>

#include "vantorel/host/host.h"

// The properties that each kind of set has. They are spelled here without the plug-in's headers, so that a
// slip on either side shows.
namespace vantorel::host::schema {

PropertyTable host(const HostOptions& options);
PropertyTable effect(const std::string& bundle_path, bool old);
PropertyTable instance(const std::string& context);
PropertyTable clip();
PropertyTable clip_instance(PropertyTable declared);
PropertyTable image(const Layout& layout, const std::vector<Element>& bounds, void* data, int row_bytes);
PropertyTable parameter(Kind kind, const std::string& name, bool old);
PropertyTable parameter_instance(PropertyTable declared, bool old);

PropertyTable context_arguments(const std::string& context);
PropertyTable reason_arguments(const std::string& reason);
PropertyTable change_arguments(const std::string& reason, const std::string& type, const std::string& name,
                               double time);
PropertyTable render_arguments(const RenderOptions& options, const std::vector<Element>& window, bool old);

/// Throws a `Refusal` for an unknown type.
Kind kind_of(const std::string& type);
const char* name_of(Depth depth);
const char* name_of(Components components);

}  // namespace vantorel::host::schema
