#pragma once
// Turns a template into scene objects: every object and component is created and every field
// bound (references included) before any creation hook runs; the hooks have all run when
// Instantiate returns. A failure destroys what was made and throws TemplateError.

#include <string>

namespace engine {

class GameObject;
class Runtime;

GameObject& InstantiateTemplate(Runtime& runtime, const std::string& path,
                                GameObject* parent = nullptr);

}  // namespace engine
