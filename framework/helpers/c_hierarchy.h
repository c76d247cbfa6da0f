// Section of Zelvane::C: components, transforms with optional components, the hierarchy, scenes and sprites,
// rect-transform layout and screen rectangles. Main thread only, like every scene-object access.
// Corners of a rect transform are always bottom-left, top-left, top-right, bottom-right.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_hierarchy.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // One component together with the same object seen through an interface type.
  template <class I>
  struct ComponentOfInterface {
    ComponentOfInterface() = default;
    ComponentOfInterface(Engine::Component* component_, I* interface_) : component(component_), interface(interface_) {}
    Engine::Component* component = nullptr;
    I* interface = nullptr;
  };

  // ---- Components and scene objects ------------------------------------------------------------------------

  // Adds a new T, hands it to the setup callback when one is given, and returns it.
  template <class T>
  static T* AddBlankComponent(Engine::GameObject* gameObject, const std::function<void(T*)>& setup = {}) {
    if (gameObject == nullptr) throw System::ArgumentNullException("gameObject");
    T* component = gameObject->AddComponent<T>();
    if (setup) setup(component);
    return component;
  }
  // Adds a button without visual feedback (transition none).
  static Engine::UI::Button* AddBlankButtonComponent(Engine::GameObject* gameObject);

  // The object's T, added when it has none.
  template <class T>
  static T* GetComponentSafely(Engine::GameObject* gameObject) {
    if (gameObject == nullptr) throw System::ArgumentNullException("gameObject");
    if (T* found = gameObject->GetComponent<T>()) return found;
    return gameObject->AddComponent<T>();
  }
  template <class T>
  static T* GetComponentSafely(Engine::Component* component) {
    if (component == nullptr) throw System::ArgumentNullException("component");
    return GetComponentSafely<T>(component->gameObject());
  }
  template <class T>
  static bool TryGetComponent(Engine::GameObject* gameObject, T*& component) {
    if (gameObject == nullptr) throw System::ArgumentNullException("gameObject");
    component = gameObject->GetComponent<T>();
    return component != nullptr;
  }

  // Destroys a live object at the end of the frame; always returns null, for "field = C::Destroy(field)".
  template <class T>
    requires std::is_base_of_v<Engine::Object, T>
  static T* Destroy(T* object) {
    if (Engine::Object::IsAlive(object)) Engine::Object::Destroy(object);
    return nullptr;
  }

  static Engine::GameObject* Instantiate(const Engine::GameObject& original, Engine::Transform* parent);
  template <class T>
    requires std::is_base_of_v<Engine::Component, T>
  static T* Instantiate(const T& original, Engine::Transform* parent) {
    return Engine::Object::Instantiate(original, parent);
  }

  // Every active transform of the loaded scenes asked for its first I.
  template <class I>
  static std::vector<I*> FindObjectsOfInterface() {
    std::vector<I*> found;
    for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>()) {
      if (I* match = transform->gameObject()->GetComponent<I>()) found.push_back(match);
    }
    return found;
  }
  // Every active component of the loaded scenes that implements I.
  template <class I>
  static std::vector<ComponentOfInterface<I>> FindObjectsOfInterfaceAsComponents() {
    std::vector<ComponentOfInterface<I>> found;
    for (Engine::Component* component : Engine::Object::FindObjectsOfType<Engine::Component>()) {
      if (I* match = dynamic_cast<I*>(component)) found.emplace_back(component, match);
    }
    return found;
  }

  // A lazy sequence over the active scene's roots: each root's Ts (inactive included) are gathered only when the
  // iteration reaches that root, and every begin() starts afresh from the scene as it is then.
  template <class T>
  class SceneObjectsOfType {
  public:
    class iterator {
    public:
      using value_type = T*;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      explicit iterator(std::vector<Engine::Ref<Engine::GameObject>> roots) : roots_(std::move(roots)) { Fill(); }
      T* operator*() const { return batch_[index_]; }
      iterator& operator++() {
        if (++index_ >= batch_.size()) Fill();
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(const iterator& other) const { return AtEnd() && other.AtEnd(); }

    private:
      bool AtEnd() const { return index_ >= batch_.size(); }
      void Fill() {
        batch_.clear();
        index_ = 0;
        while (batch_.empty() && nextRoot_ < roots_.size()) {
          if (Engine::GameObject* root = roots_[nextRoot_++].Get()) batch_ = root->GetComponentsInChildren<T>(true);
        }
      }
      std::vector<Engine::Ref<Engine::GameObject>> roots_;
      std::size_t nextRoot_ = 0;
      std::vector<T*> batch_;
      std::size_t index_ = 0;
    };
    iterator begin() const { return iterator(ActiveSceneRoots()); }
    iterator end() const { return iterator(); }
  };
  template <class T>
  static SceneObjectsOfType<T> GetSceneObjectsOfType() { return {}; }

  // The transform when it is a rect transform, else null (also for a null argument).
  static Engine::UI::RectTransform* rectTransform(const Engine::Component* component);
  static Engine::UI::RectTransform* rectTransform(const Engine::GameObject* gameObject);

  // ---- Event triggers --------------------------------------------------------------------------------------

  using TriggerCallback = Engine::UI::TriggerEvent::Listener;
  // Adds to the first entry of the type, or appends a new entry for it.
  static void AddListener(Engine::UI::EventTrigger* trigger, Engine::UI::EventTriggerType eventType,
                          const TriggerCallback& callback);
  // Removes from the first entry of the type; nothing when there is none.
  static void RemoveListener(Engine::UI::EventTrigger* trigger, Engine::UI::EventTriggerType eventType,
                             const TriggerCallback& callback);

  // ---- Vectors and transforms with optional components -----------------------------------------------------

  static Engine::Vector2 Change(Engine::Vector2 vector, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt) noexcept {
    if (x) vector.x = *x;
    if (y) vector.y = *y;
    return vector;
  }
  static Engine::Vector3 Change(Engine::Vector3 vector, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) noexcept {
    if (x) vector.x = *x;
    if (y) vector.y = *y;
    if (z) vector.z = *z;
    return vector;
  }
  static Engine::Vector4 Change(Engine::Vector4 vector, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt,
                                std::optional<float> w = std::nullopt) noexcept {
    if (x) vector.x = *x;
    if (y) vector.y = *y;
    if (z) vector.z = *z;
    if (w) vector.w = *w;
    return vector;
  }

  // Each replaces the given components of the property and returns the transform, so calls chain.
  static Engine::Transform* SetPosition(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                        std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  static Engine::Transform* SetLocalPosition(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                             std::optional<float> y = std::nullopt,
                                             std::optional<float> z = std::nullopt);
  static Engine::Transform* SetLocalScale(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  static Engine::Transform* SetEulerAngles(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                           std::optional<float> y = std::nullopt,
                                           std::optional<float> z = std::nullopt);
  static Engine::Transform* SetLocalEulerAngles(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                                std::optional<float> y = std::nullopt,
                                                std::optional<float> z = std::nullopt);
  // Sets the local scale so that the world scale has the given components.
  static Engine::Transform* SetLossyScale(Engine::Transform* transform, std::optional<float> x = std::nullopt,
                                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);

  static Engine::UI::RectTransform* SetAnchoredPosition(Engine::UI::RectTransform* target,
                                                        std::optional<float> x = std::nullopt,
                                                        std::optional<float> y = std::nullopt);
  static Engine::UI::RectTransform* SetSizeDelta(Engine::UI::RectTransform* target, std::optional<float> x = std::nullopt,
                                                 std::optional<float> y = std::nullopt);
  static Engine::UI::RectTransform* SetAnchorMin(Engine::UI::RectTransform* target, std::optional<float> x = std::nullopt,
                                                 std::optional<float> y = std::nullopt);
  static Engine::UI::RectTransform* SetAnchorMax(Engine::UI::RectTransform* target, std::optional<float> x = std::nullopt,
                                                 std::optional<float> y = std::nullopt);

  // ---- Hierarchy --------------------------------------------------------------------------------------------

  // Local scale one, then local position zero, then local Euler angles zero.
  static Engine::Transform* Reset(Engine::Transform* transform);
  // Destroys the children from the last to the first (deferred while playing, else at once).
  static void RemoveAllChildren(Engine::Transform* transform);
  static Engine::Transform* FindDeepChildBreadthFirst(Engine::Transform* root, const std::string& name);
  static Engine::Transform* FindDeepChildDepthFirst(Engine::Transform* root, const std::string& name);
  // An unknown layer name raises ArgumentException and changes nothing.
  static void ChangeLayersRecursively(Engine::Transform* transform, const std::string& layerName);
  static void ChangeLayersRecursively(Engine::Transform* transform, int layer);
  // Pre-order; a negative depth limit never stops, 0 visits the root only.
  static void TraverseHierarchy(Engine::Transform* root, const std::function<void(Engine::Transform*)>& action,
                                int depthLimit = -1);
  // Post-order.
  static void InverseTraverseHierarchy(Engine::Transform* root, const std::function<void(Engine::Transform*)>& action,
                                       int depthLimit = -1);
  static Engine::Transform* SearchHierarchy(Engine::Transform* root,
                                            const std::function<bool(Engine::Transform*)>& predicate,
                                            int depthLimit = -1);
  // Descendants on the layer (the object itself excluded), each child's descendants listed before the child.
  static std::vector<Engine::Transform*> GetObjectsOfLayerInChilds(Engine::GameObject* gameObject, int layer);
  static std::vector<Engine::Transform*> GetObjectsOfLayerInChilds(Engine::GameObject* gameObject,
                                                                   const std::string& layerName);
  static std::vector<Engine::Transform*> GetObjectsOfLayerInChilds(Engine::Component* component, int layer);
  static std::vector<Engine::Transform*> GetObjectsOfLayerInChilds(Engine::Component* component,
                                                                   const std::string& layerName);
  static void CheckChildsOfLayer(Engine::Transform* transform, int layer, std::vector<Engine::Transform*>& list);

  // ---- Scenes and sprites -----------------------------------------------------------------------------------

  static std::vector<Engine::Scene> GetLoadedScenes();
  // The build list's scene names ("folder/Name.ext" gives "Name").
  static std::vector<std::string> GetScenesInBuild();
  static bool SceneContains(const std::string& name);
  static Engine::Rect LocalTextureRect(const Engine::Sprite* sprite);
  static Engine::Vector2 ObjectSize(const Engine::Sprite* sprite);

  // ---- Rect-transform layout (a null target does nothing) ---------------------------------------------------

  static void Copy(Engine::UI::RectTransform* target, const Engine::UI::RectTransform* from);
  static void FullScreen(Engine::UI::RectTransform* target, bool resetScaleToOne = true);
  static void Center(Engine::UI::RectTransform* target, bool resetScaleToOne);
  static void SelfFilling(Engine::UI::RectTransform* target);
  static void LocalScaleToOne(Engine::UI::RectTransform* target);
  static void LocalPositionToZero(Engine::UI::RectTransform* target);
  static void AnchoredPosition3DToZero(Engine::UI::RectTransform* target);
  static void SizeDeltaToZero(Engine::UI::RectTransform* target);
  static void AnchorMinToZero(Engine::UI::RectTransform* target);
  static void AnchorMinToOne(Engine::UI::RectTransform* target);
  static void AnchorMinToCenter(Engine::UI::RectTransform* target);
  static void AnchorMaxToZero(Engine::UI::RectTransform* target);
  static void AnchorMaxToOne(Engine::UI::RectTransform* target);
  static void AnchorMaxToCenter(Engine::UI::RectTransform* target);
  static void AnchorMinToValue(Engine::UI::RectTransform* target, Engine::Vector2 value);
  static void AnchorMaxToValue(Engine::UI::RectTransform* target, Engine::Vector2 value);
  static void OffsetMinZero(Engine::UI::RectTransform* target);
  static void OffsetMaxZero(Engine::UI::RectTransform* target);
  static void OffsetMin(Engine::UI::RectTransform* target, Engine::Vector2 value);
  static void OffsetMax(Engine::UI::RectTransform* target, Engine::Vector2 value);
  static void CenterPivot(Engine::UI::RectTransform* target);
  static void LeftPivot(Engine::UI::RectTransform* target);
  static void RightPivot(Engine::UI::RectTransform* target);
  // (0.5, 0): the pivot on the lower edge, as the layout code expects.
  static void TopPivot(Engine::UI::RectTransform* target);
  // (0.5, 1).
  static void BottomPivot(Engine::UI::RectTransform* target);
  // Sets the pivot and moves the local position so the rectangle stays in place (unrotated, unscaled).
  static void SetPivot(Engine::UI::RectTransform* target, Engine::Vector2 pivot);
  static void SetLeft(Engine::UI::RectTransform* target, float left);
  static void SetRight(Engine::UI::RectTransform* target, float right);
  static void SetTop(Engine::UI::RectTransform* target, float top);
  static void SetBottom(Engine::UI::RectTransform* target, float bottom);
  // The four world corners (null target: ArgumentNullException for these queries).
  static std::array<Engine::Vector3, 4> GetCorners(const Engine::UI::RectTransform* target);
  static float MinCornerX(const Engine::UI::RectTransform* target);
  static float MaxCornerX(const Engine::UI::RectTransform* target);
  static float MinCornerY(const Engine::UI::RectTransform* target);
  static float MaxCornerY(const Engine::UI::RectTransform* target);
  // sizeDelta times the world scale, centred on the world position (pivot assumed central, rotation ignored).
  static Engine::Rect WorldRect(const Engine::UI::RectTransform* target);
  // The local rectangle's min and max corners through the local-to-world mapping.
  static Engine::Rect GetWorldRect(const Engine::UI::RectTransform* target);
  static bool Overlaps(const Engine::UI::RectTransform* a, const Engine::UI::RectTransform* b);
  static bool Overlaps(const Engine::UI::RectTransform* a, const Engine::UI::RectTransform* b, bool allowInverse);
  // Screen rectangle of the corners; top-left origin unless startAtBottom.
  static Engine::Rect ToScreenRect(const Engine::UI::RectTransform* target, bool startAtBottom = false,
                                   const Engine::UI::Canvas* canvas = nullptr, bool localTransform = false);

  // ---- Screen rectangles ------------------------------------------------------------------------------------

  // Touching edges count as intersecting.
  static bool Intersects(const Engine::Rect& a, const Engine::Rect& b);
  // `other` clipped to `rect` edge by edge (no check for an empty result).
  static Engine::Rect GetIntersection(const Engine::Rect& rect, const Engine::Rect& other);
  static Engine::Rect Encompass(Engine::Rect rect, float x, float y);
  static Engine::Rect Encompass(const Engine::Rect& rect, Engine::Vector2 point);
  static Engine::Rect Encompass(const std::optional<Engine::Rect>& rect, Engine::Vector2 point);
  static Engine::Rect Encompass(const Engine::Rect& rect, const Engine::Rect& other);
  static Engine::Rect Encompass(const std::optional<Engine::Rect>& rect, const Engine::Rect& other);
  static std::optional<Engine::Rect> Encompass(const std::optional<Engine::Rect>& rect,
                                               const std::optional<Engine::Rect>& other);
  // All four corners of `other` inside `rect` by the min-inclusive, max-exclusive test; never true for itself.
  static bool Encompasses(const Engine::Rect& rect, const Engine::Rect& other);

private:
  static std::vector<Engine::Ref<Engine::GameObject>> ActiveSceneRoots();

public:
