// Forward declarations of the engine's object model, so headers can name these types without including them.
#pragma once

namespace Engine {

class Object;
class GameObject;
class Component;
class Transform;
class Behaviour;
class MonoBehaviour;
class Scene;
template <class T> class Ref;

// Contact types the physics facility defines; the behaviour callbacks take them by reference.
class Collision;
class Collision2D;
class Collider;
class Collider2D;

}  // namespace Engine
