#pragma once
// The application's default error box: a small modal form with the message and an OK button.
// Enter, Escape and the button close it.

#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"

class TErrorBox : public TForm {
public:
  TErrorBox(TComponent* owner, const std::string& caption, const std::string& message);

  const std::string& Message() const { return FMessage; }
  TCustomControl& OkButton() { return *FOkButton; }

protected:
  void KeyDown(WPARAM& key, TShiftState shift) override;
  void Paint() override;

private:
  std::string FMessage;
  TCustomControl* FOkButton = nullptr;
};
