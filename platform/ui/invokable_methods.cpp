// The method registry, with the built-in methods every object offers.
#include "platform/ui/invokable_methods.h"

#include <memory>
#include <unordered_map>

#include "platform/system/exceptions.h"

namespace Engine::UI {
namespace {

struct Registry {
  std::unordered_map<std::string, std::unique_ptr<InvokableMethod>> methods;
  std::vector<std::string> order;
  Registry() {
    auto setActive = std::make_unique<InvokableMethod>();
    setActive->name = "GameObject.SetActive";
    setActive->argument = ArgumentKind::Bool;
    setActive->call = [](GameObject& target, const MethodArgument& argument) {
      const bool* value = std::get_if<bool>(&argument);
      target.SetActive(value != nullptr && *value);
      return true;
    };
    order.push_back(setActive->name);
    methods.emplace(setActive->name, std::move(setActive));
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void InvokableMethods::Add(InvokableMethod method) {
  if (method.name.empty()) throw System::ArgumentException("A listener method needs a name.", "method");
  auto& methods = TheRegistry().methods;
  // Registering the same name again replaces the entry: registration functions may run more than once.
  std::string name = method.name;
  auto& slot = methods[name];
  if (!slot) TheRegistry().order.push_back(name);
  slot = std::make_unique<InvokableMethod>(std::move(method));
}

const InvokableMethod* InvokableMethods::Find(std::string_view name) {
  auto& methods = TheRegistry().methods;
  auto it = methods.find(std::string(name));
  return it == methods.end() ? nullptr : it->second.get();
}

std::vector<std::string> InvokableMethods::Names() { return TheRegistry().order; }
std::size_t InvokableMethods::Count() { return TheRegistry().order.size(); }

}  // namespace Engine::UI
