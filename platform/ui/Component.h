#pragma once
// Components: objects with an owner, a name and the components they own, in creation order.
//
// An owner creates a component in one step with MakeComponent: the component is constructed with
// its owner, goes into the owner's list and comes back as a reference. The owner destroys what it
// owns, last created first. Free() destroys an owned component before its owner. When a component
// leaves its owner, the owner and every component it owns hear of it (Notification with opRemove),
// so plain references to it can be cleared.
//
// Loading: while an owner builds its components (BeginLoad ... EndLoad), they carry csLoading; at
// EndLoad each gets its Loaded call, in creation order, and then the owner its own.

#include "platform/ui/Object.h"

#include <memory>
#include <string>
#include <vector>

enum TComponentStateFlag : unsigned { csLoading = 1, csDestroying = 2, csDesigning = 4 };
enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& name) { FName = name; }
  unsigned ComponentState() const { return FComponentState; }
  bool Loading() const { return FComponentState & csLoading; }
  bool Destroying() const { return FComponentState & csDestroying; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const; // raises the range error outside 0..count-1
  TComponent* FindComponent(const std::string& name) const;

  // Called after construction by MakeComponent and by the application for its forms, and before
  // destruction by whoever destroys the component, while the object is still whole.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction();

  // Destroys this component, which must have an owner.
  void Free();
  // Takes an owned component out of the list and hands it over.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
  void InsertComponent(std::unique_ptr<TComponent> component);

  // Ask to be told (Notification) when another component, not necessarily owned, goes away.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  void BeginLoad();
  void EndLoad();

protected:
  virtual void Loaded() { FComponentState &= ~csLoading; }
  virtual void Notification(TComponent* component, TOperation operation);
  // Destroys the owned components, last first. Windowed controls call it from their destructor so
  // that their children leave while the parent is still whole; calling it again does nothing.
  void DestroyComponents();
  void SetDestroying() { FComponentState |= csDestroying; }

private:
  void NotifyRemoval(TComponent* component);

  TComponent* FOwner = nullptr;
  std::string FName;
  unsigned FComponentState = 0;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};

// Creates a component owned by owner and returns it; the owner destroys it.
template <class T, class... Args> T& MakeComponent(TComponent* owner, Args&&... args) {
  auto component = std::make_unique<T>(owner, std::forward<Args>(args)...);
  T& result = *component;
  owner->InsertComponent(std::move(component));
  result.AfterConstruction();
  return result;
}
