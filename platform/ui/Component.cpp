/*
 * Implements component ownership, destruction and notification. Owned components live as
 * unique_ptr in FComponents; RemoveComponent hands one over and notifies, and Free and
 * DestroyComponents destroy by taking it out and dropping it. FreeNotification links two
 * components in each other's FFreeNotifies, so whichever is destroyed first tells the other.
 * BeginLoad and EndLoad set and clear csLoading across an owner and its direct components.
 */
#include "platform/ui/Component.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <stdexcept>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  // A component made while its owner is loading starts loading too, so EndLoad gives it its Loaded
  // call.
  if (owner && owner->Loading()) FComponentState |= csLoading;
}

TComponent::~TComponent() {
  SetDestroying();
  DestroyComponents();
  // Whoever asked to hear of this component's end hears of it now, and forgets it.
  std::vector<TComponent*> notifies;
  // Swapping empties the list before any notice, so walking the copy is not upset by others
  // erasing entries from this list.
  notifies.swap(FFreeNotifies);
  for (TComponent* other : notifies) {
    std::erase(other->FFreeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw ERangeError();
  return FComponents[static_cast<std::size_t>(index)].get();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // An empty name never matches, not even a component whose own name is empty.
  for (const auto& c : FComponents)
    if (!name.empty() && c->Name() == name) return c.get();
  return nullptr;
}

void TComponent::BeforeDestruction() {
  SetDestroying();
}

void TComponent::Free() {
  if (!FOwner)
    throw std::logic_error("Free needs an owner; a component without one is destroyed by its holder");
  BeforeDestruction();
  // The owner gives up the unique_ptr and resetting it runs the destructor.
  std::unique_ptr<TComponent> self = FOwner->RemoveComponent(this);
  self.reset();
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find_if(FComponents.begin(), FComponents.end(),
                         [component](const auto& c) { return c.get() == component; });
  // A component that is not owned here yields null.
  if (it == FComponents.end()) return nullptr;
  std::unique_ptr<TComponent> taken = std::move(*it);
  FComponents.erase(it);
  // The notice is sent after the entry is erased, so the owned components walked in Notification
  // no longer include it.
  NotifyRemoval(component);
  return taken;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  // The component joins the list with no notice sent.
  component->FOwner = this;
  FComponents.push_back(std::move(component));
}

void TComponent::NotifyRemoval(TComponent* component) {
  Notification(component, TOperation::opRemove);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation != TOperation::opRemove) return;
  std::erase(FFreeNotifies, component);
  // Owned components hear of it too; the list may change while they do, so walk a copy.
  std::vector<TComponent*> owned;
  for (const auto& c : FComponents)
    owned.push_back(c.get());
  for (TComponent* c : owned)
    if (c != component) c->Notification(component, operation);
}

void TComponent::FreeNotification(TComponent* other) {
  // Null or self is ignored; each side records the other once, so duplicate calls add nothing.
  if (!other || other == this) return;
  if (std::find(other->FFreeNotifies.begin(), other->FFreeNotifies.end(), this) == other->FFreeNotifies.end())
    other->FFreeNotifies.push_back(this);
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end())
    FFreeNotifies.push_back(other);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  std::erase(other->FFreeNotifies, this);
  std::erase(FFreeNotifies, other);
}

void TComponent::DestroyComponents() {
  // The last one goes first, and BeforeDestruction runs while it is still whole; with the list
  // empty, a second call does nothing.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back().get();
    last->BeforeDestruction();
    std::unique_ptr<TComponent> taken = RemoveComponent(last);
    taken.reset();
  }
}

void TComponent::BeginLoad() {
  // Only the direct components are flagged, not those they own.
  FComponentState |= csLoading;
  for (const auto& c : FComponents)
    c->FComponentState |= csLoading;
}

void TComponent::EndLoad() {
  std::vector<TComponent*> owned;
  for (const auto& c : FComponents)
    owned.push_back(c.get());
  for (TComponent* c : owned)
    if (c->Loading()) c->Loaded();
  Loaded();
}
