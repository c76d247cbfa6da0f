// Section of Zelvane::C: types and members by name, over the run-time type information of type_info.h.
// Types are ReflectedType pointers; values are JSON (the engine's serialised value model).
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_reflection.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  using TypeFilter = std::function<bool(const ReflectedType*)>;

  // Every type of every module that is not a platform module, in module and type order, kept by the filter.
  static std::vector<const ReflectedType*> GetTypes(const TypeFilter& filter = {});
  // True when the module name begins with one of the platform's module prefixes (SystemModulePrefixes).
  static bool IsSystem(const std::string& moduleName);
  // The five prefixes: one for the engine's modules, four for the class library's. A setting.
  static std::vector<std::string>& SystemModulePrefixes();
  static std::vector<const ReflectedType*> GetAllSubClass(const ReflectedType* baseType, const TypeFilter& filter = {});
  static std::vector<const ReflectedType*> GetAllSubClassNoAbstract(const ReflectedType* baseType,
                                                                    const TypeFilter& filter = {});
  static std::vector<const ReflectedType*> GetAllImplementations(const ReflectedType* interfaceType,
                                                                 const TypeFilter& filter = {});
  // The type and its bases, the root type (the one without a base) excluded.
  static std::vector<const ReflectedType*> GetBaseTypes(const ReflectedType* type);
  static const ReflectedType* GetOtherTypeInSameAssembly(const ReflectedType* type, const std::string& fullTypeName);

  template <class A>
  static const A* GetAttribute(const ReflectedType* type, bool inherit = false) {
    for (const ReflectedType* at = type; at != nullptr; at = inherit ? at->BaseType() : nullptr) {
      for (const auto& attribute : at->Attributes()) {
        if (const A* match = dynamic_cast<const A*>(attribute.get())) return match;
      }
    }
    return nullptr;
  }
  template <class A>
  static bool HasAttribute(const ReflectedType* type, bool inherit = false) { return GetAttribute<A>(type, inherit) != nullptr; }

  // With the engine's root object type as target: whether a fieldType value is an engine object; otherwise
  // whether a targetType value can be stored in a fieldType field.
  static bool IsAssignable(const ReflectedType* fieldType, const ReflectedType* targetType);

  // The value as its underlying integer type; empty for no value.
  template <class E>
    requires std::is_enum_v<E>
  static std::any ToEnumsNumericType(std::optional<E> value) {
    if (!value) return {};
    return std::any(static_cast<std::underlying_type_t<E>>(*value));
  }

  // A member-by-member (shallow) copy through T's copy constructor; null for no object.
  template <class T>
    requires std::is_copy_constructible_v<T>
  static std::unique_ptr<T> Clone(const T* object) {
    if (object == nullptr) return nullptr;
    return std::make_unique<T>(*object);
  }

  // ---- Members by name --------------------------------------------------------------------------------------

  static const ReflectedMember* GetFieldUpwards(const ReflectedType* type, const std::string& name, BindingScope scope);
  static const ReflectedMember* GetPropertyUpwards(const ReflectedType* type, const std::string& name,
                                                   BindingScope scope);
  static const ReflectedMember* GetMethodUpwards(const ReflectedType* type, const std::string& name, BindingScope scope);
  static const ReflectedMember* GetInstanceField(const ReflectedType* type, const std::string& name);
  static const ReflectedMember* GetInstanceProperty(const ReflectedType* type, const std::string& name);
  static const ReflectedMember* GetInstanceMethod(const ReflectedType* type, const std::string& name);
  static const ReflectedMember* GetStaticField(const ReflectedType* type, const std::string& name);
  static const ReflectedMember* GetStaticProperty(const ReflectedType* type, const std::string& name);
  static const ReflectedMember* GetStaticMethod(const ReflectedType* type, const std::string& name);

  // Instance forms work on the object's own type; static forms on a type. A member that is not found raises
  // ArgumentException naming it (nothing is changed).
  static void SetFieldValue(Engine::Object* object, const std::string& fieldName, const Engine::Json& value);
  static Engine::Json GetFieldValue(Engine::Object* object, const std::string& fieldName);
  static void SetFieldValue(const ReflectedType* type, const std::string& fieldName, const Engine::Json& value);
  static Engine::Json GetFieldValue(const ReflectedType* type, const std::string& fieldName);
  static void SetPropertyValue(Engine::Object* object, const std::string& propertyName, const Engine::Json& value);
  static Engine::Json GetPropertyValue(Engine::Object* object, const std::string& propertyName);
  static void SetPropertyValue(const ReflectedType* type, const std::string& propertyName, const Engine::Json& value);
  static Engine::Json GetPropertyValue(const ReflectedType* type, const std::string& propertyName);
  static Engine::Json InvokeMethod(Engine::Object* object, const std::string& methodName,
                                   const std::vector<Engine::Json>& arguments = {});
  static Engine::Json InvokeMethod(const ReflectedType* type, const std::string& methodName,
                                   const std::vector<Engine::Json>& arguments = {});

  // Resolves "field.field" paths ("list.Array.data[0].field" skips the two collection parts), trying the type
  // and then each base type.
  static const ReflectedMember* GetFieldViaPath(const ReflectedType* type, const std::string& path, BindingScope scope);

  // Lazy sequences over the members declared in the type, then in each base up to and including the root.
  class MemberSequence {
  public:
    class iterator {
    public:
      using value_type = const ReflectedMember*;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(const ReflectedType* type, std::optional<MemberKind> kind) : type_(type), kind_(kind) { Settle(); }
      const ReflectedMember* operator*() const { return &type_->DeclaredMembers()[index_]; }
      iterator& operator++() {
        ++index_;
        Settle();
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(const iterator& other) const { return type_ == other.type_ && index_ == other.index_; }

    private:
      void Settle() {
        while (type_ != nullptr) {
          const auto& members = type_->DeclaredMembers();
          while (index_ < members.size() && kind_ && members[index_].kind != *kind_) ++index_;
          if (index_ < members.size()) return;
          type_ = type_->BaseType();
          index_ = 0;
        }
        index_ = 0;
      }
      const ReflectedType* type_ = nullptr;
      std::optional<MemberKind> kind_;
      std::size_t index_ = 0;
    };
    MemberSequence(const ReflectedType* type, std::optional<MemberKind> kind) : type_(type), kind_(kind) {}
    iterator begin() const {
      ReflectedType::Refresh();
      return iterator(type_, kind_);
    }
    iterator end() const { return iterator(); }

  private:
    const ReflectedType* type_;
    std::optional<MemberKind> kind_;
  };
  static MemberSequence AllMembers(const ReflectedType* type) { return {type, std::nullopt}; }
  static MemberSequence AllFields(const ReflectedType* type) { return {type, MemberKind::Field}; }
  static MemberSequence AllMethods(const ReflectedType* type) { return {type, MemberKind::Method}; }
  static MemberSequence AllProperties(const ReflectedType* type) { return {type, MemberKind::Property}; }
