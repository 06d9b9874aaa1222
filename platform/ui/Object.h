#pragma once
// The root of the platform's objects and the event types shared by components and controls.

#include <functional>

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
