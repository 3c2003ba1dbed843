#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "vantorel/host/parameter.h"

namespace vantorel::host {

class Host;
class ImageBuffer;

struct Clip : Handle {
  Clip(Journal& journal, PropertyTable table) : Handle(journal), properties(journal, std::move(table)) {}

  Properties properties;
  ImageBuffer* image = nullptr;  ///< Only while a frame is rendered.
};

/// The properties, clips and parameters of a descriptor or of an instance.
class Effect : public Handle {
 public:
  struct ParameterSet : Handle {
    explicit ParameterSet(Effect& owner) : Handle(owner.journal()), effect(owner) {}
    Effect& effect;
  };

  Effect(Host& host, PropertyTable table);

  Host& host() const { return host_; }
  Properties& properties() { return properties_; }
  const Properties& properties() const { return properties_; }
  ParameterSet& parameter_set() { return parameter_set_; }

  std::map<std::string, Clip>& clips() { return clips_; }
  const std::map<std::string, Clip>& clips() const { return clips_; }
  const Properties& clip(const std::string& name) const { return clips_.at(name).properties; }

  /// In the order of their definition.
  std::deque<Parameter>& parameters() { return parameters_; }
  const std::deque<Parameter>& parameters() const { return parameters_; }
  std::vector<std::string> parameter_names() const;
  bool has(const std::string& name) const;
  /// Throws `std::invalid_argument` when there is none of that name.
  Parameter& parameter(const std::string& name);
  const Parameter& parameter(const std::string& name) const;

 private:
  Host& host_;
  Properties properties_;
  ParameterSet parameter_set_{*this};
  std::map<std::string, Clip> clips_;
  std::deque<Parameter> parameters_;
};

}  // namespace vantorel::host
