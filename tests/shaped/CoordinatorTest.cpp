// The form coordinator: one per form, its window hook, its chains, its notices and its end.

#include "ShapedFixture.h"

namespace {

using Log = std::vector<std::string>;

// The coordinator is shared by reference count. Each shaped component on the form adds one, and
// the form's window procedure comes back only when the count reaches zero, which the frees below
// trace as 3, then 1, then 0.
TEST_F(ShapedForms, TheFirstComponentHooksTheFormAndTheLastGivesTheWindowBack) {
  TForm& form = NewForm();
  const WNDPROC formProc = WindowProc(form);
  // Before any shaped component exists, the list of coordinators is empty.
  ASSERT_EQ(Coordinators(), nullptr);

  auto& region = Make<TFormRegion>(form, "FormRegion1");
  TFRCoordinator* coordinator = region.Coordinator();
  ASSERT_NE(coordinator, nullptr);
  EXPECT_EQ(Coordinators(), coordinator);
  EXPECT_EQ(coordinator->Form(), &form);
  EXPECT_EQ(coordinator->FormRegion(), &region);
  // The form's own procedure is kept so the hook can pass messages on to it and can put it back
  // later.
  EXPECT_EQ(coordinator->OldWndProc(), formProc);
  EXPECT_EQ(WindowProc(form), coordinator->HookInstance());

  auto& text = Make<TTextExtRgn>(form, "TextExtRgn1");
  auto& macro = Make<TMacrosExtRgn>(form, "Macro1");
  EXPECT_EQ(text.Coordinator(), coordinator);
  // External regions are chained in the order they are made, starting at ExternalRegions(). The
  // form region is not in that chain but still counts, so three components give a count of 3.
  EXPECT_EQ(coordinator->ExternalRegions(), &text);
  EXPECT_EQ(text.Next(), &macro);
  EXPECT_EQ(macro.Next(), nullptr);
  EXPECT_EQ(coordinator->RefCount(), 3);

  // Messages still reach the form through the hook.
  int resized = 0;
  form.OnResize = [&](TObject*) { ++resized; };
  // The resize message goes through the hook and must still reach the form's handler, so resized
  // becomes 1.
  form.SetBounds(100, 50, 420, 300);
  EXPECT_EQ(resized, 1);

  region.Free();
  text.Free();
  EXPECT_EQ(coordinator->RefCount(), 1);
  EXPECT_EQ(WindowProc(form), coordinator->HookInstance());
  macro.Free();
  EXPECT_EQ(Coordinators(), nullptr);
  // The last free releases the coordinator and restores formProc. The resize on the next line
  // still reaching OnResize shows the form's own procedure is in place again.
  EXPECT_EQ(WindowProc(form), formProc);
  form.SetBounds(100, 50, 440, 300);
  EXPECT_EQ(resized, 2);

  // A component made later makes a new coordinator and hooks the window again.
  auto& again = Make<TMacrosExtRgn>(form, "Macro2");
  ASSERT_NE(Coordinators(), nullptr);
  ASSERT_NE(again.Coordinator(), nullptr);
  EXPECT_EQ(WindowProc(form), again.Coordinator()->HookInstance());
  // The new coordinator records the form's original procedure, not the earlier hook instance.
  EXPECT_EQ(again.Coordinator()->OldWndProc(), formProc);
}

TEST_F(ShapedForms, TwoFormsHaveTwoCoordinators) {
  TForm& first = NewForm();
  TForm& second = NewForm();
  auto& firstRegion = Make<TFormRegion>(first, "FormRegion1");
  auto& secondRegion = Make<TFormRegion>(second, "FormRegion1");
  auto& secondText = Make<TTextExtRgn>(second, "TextExtRgn1");
  TFRCoordinator* secondCoordinator = secondRegion.Coordinator();
  ASSERT_NE(secondCoordinator, nullptr);
  ASSERT_NE(firstRegion.Coordinator(), nullptr);
  ASSERT_NE(firstRegion.Coordinator(), secondCoordinator);
  EXPECT_EQ(secondText.Coordinator(), secondCoordinator);
  // Coordinators are listed in the order they are made, so the first form's comes first.
  // FindCoordinator looks one up by its form.
  ASSERT_EQ(Coordinators(), firstRegion.Coordinator());
  EXPECT_EQ(Coordinators()->Next(), secondCoordinator);
  EXPECT_EQ(FindCoordinator(&second), secondCoordinator);

  // Freeing a form unlinks its coordinator. The other form's coordinator stays hooked and can
  // still set that window's region.
  first.Free();
  EXPECT_EQ(Coordinators(), secondCoordinator);
  EXPECT_EQ(secondCoordinator->Next(), nullptr);
  EXPECT_EQ(WindowProc(second), secondCoordinator->HookInstance());
  secondRegion.SetRegion("R0,0,10,10");
  ASSERT_NE(WindowRegion(second), nullptr);
  EXPECT_TRUE(*WindowRegion(second) == TRegion::Rect(0, 0, 10, 10));
}

TEST_F(ShapedForms, ComponentsMustSitOnAForm) {
  TForm& form = NewForm();
  auto& region = Make<TFormRegion>(form, "FormRegion1");
  const int components = Application->ComponentCount();
  // Each case must throw with exactly this message. The last case fails only because the form
  // already has a form region.
  const struct {
    std::function<void()> make;
    const char* message;
  } cases[] = {
      {[] { MakeComponent<TFormRegion>(Application); },
       "The owner of TFormRegion component must be the TForm descendant"},
      {[] { MakeComponent<TTextExtRgn>(Application); },
       "The owner of TTextExtRgn component must be the TForm descendant"},
      {[] { MakeComponent<TMacrosExtRgn>(Application); },
       "The owner of TMacrosExtRgn component must be the TForm descendant"},
      {[] { TFormRegion unowned(nullptr); },
       "The owner of TFormRegion component must be the TForm descendant"},
      {[&] { MakeComponent<TFormRegion>(&form); }, "Only one TFormRegion component on a form is allowed"},
  };
  for (const auto& c : cases) {
    try {
      c.make();
      // This is reached only when construction did not throw, which counts as a failure.
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // The coordinator never heard of the refused components.
  EXPECT_EQ(Application->ComponentCount(), components);
  // Refused components remain owned by neither the application nor the form, and they leave the
  // count at 1.
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(Coordinators(), region.Coordinator());
  EXPECT_EQ(Coordinators()->Next(), nullptr);
  EXPECT_EQ(region.Coordinator()->RefCount(), 1);
}

// Detaching a form region or caption region that the coordinator does not hold changes neither its
// count nor its place in the list.
TEST_F(ShapedForms, DetachingAnAbsentFormRegionChangesNothing) {
  TForm& form = NewForm();
  auto& macro = Make<TMacrosExtRgn>(form, "Macro1");
  TFRCoordinator* coordinator = macro.Coordinator();
  coordinator->DetachFormRegion();
  coordinator->DetachCaptionRegion();
  EXPECT_EQ(coordinator->RefCount(), 1);
  EXPECT_EQ(Coordinators(), coordinator);
}

// A notice reaches only macros made after the changed one that name it, matched whatever the case
// ("zeta", "ZETA"). The form region and the caption region are then rebuilt, in that order.
TEST_F(ShapedForms, NoticesReachTheLaterMacrosThenTheFormAndCaptionRegions) {
  TForm& form = NewForm();
  auto& alpha = Make<TRecordingMacro>(form, "Alpha");
  auto& zeta = Make<TRecordingMacro>(form, "Zeta");
  auto& gamma = Make<TRecordingMacro>(form, "Gamma");
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  auto& caption = Make<TTestCaptionRegion>(form, "Caption");
  alpha.SetRegion("TLT0,0,Zeta");
  zeta.SetRegion("R0,0,5,5ZETA"); // letters after the last value are ignored
  gamma.SetRegion("TLT0,0,zeta");
  formRegion.SetRegion("TLT0,0,Zeta");
  caption.SetRegion("TLT0,0,ZETA");

  Journal().clear();
  // A new string for Zeta notifies no other macro. Only the form region and caption region are
  // rebuilt.
  zeta.SetRegion("R0,0,6,6ZETA");
  EXPECT_EQ(Journal(), (Log{"Zeta changed", "FormRegion1 rebuilt", "Caption rebuilt"}));

  Journal().clear();
  // Renaming rewrites every later reference to the new name, and the letters after Zeta's own last
  // value too. Gamma's string therefore changes, and it is told.
  zeta.SetName("Zed");
  EXPECT_EQ(Journal(), (Log{"Zed changed", "Gamma changed", "FormRegion1 rebuilt", "Caption rebuilt"}));
  EXPECT_EQ(zeta.Region(), "R0,0,6,6Zed");
  EXPECT_EQ(gamma.Region(), "TLT0,0,Zed");
  EXPECT_EQ(formRegion.Region(), "TLT0,0,Zed");
  EXPECT_EQ(caption.Region(), "TLT0,0,Zed");
  EXPECT_EQ(alpha.Region(), "TLT0,0,Zeta") << "a region added before the renamed one is not told";
  // The old name is cleared once the rename is done, and no not-found message was shown.
  EXPECT_TRUE(zeta.OldName().empty());
  EXPECT_TRUE(Messages.empty());
}

// On a resize, the size-dependent macro Half changes first. The form region is rebuilt,
// OnSizeChanged sees the new width of 500, the form region is rebuilt again after the handler, the
// caption region follows, and the form's OnResize comes last.
TEST_F(ShapedForms, ResizingRebuildsMacrosThenFormThenCaptionBeforeTheForm) {
  TForm& form = NewForm();
  auto& text = Make<TCountingTextRgn>(form, "TextExtRgn1");
  text.SetText("Kel");
  auto& macro = Make<TRecordingMacro>(form, "Half");
  macro.SetRegion("R0,0,W/2,H/2");
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  auto& caption = Make<TTestCaptionRegion>(form, "Caption");
  formRegion.SetRegion("TLT0,0,Half\r\nTLT0,0,TextExtRgn1");
  caption.SetRegion("R0,0,W,20");
  formRegion.OnSizeChanged = [&](TObject* sender, std::string&) {
    EXPECT_EQ(sender, &formRegion);
    Journal().push_back("OnSizeChanged " + std::to_string(form.Width()));
  };
  form.OnResize = [](TObject*) { Journal().push_back("OnResize"); };
  EXPECT_EQ(text.Made, 1);

  Journal().clear();
  form.SetBounds(100, 50, 500, 360);
  EXPECT_EQ(Journal(), (Log{"Half changed", "FormRegion1 rebuilt", "OnSizeChanged 500", "FormRegion1 rebuilt",
                            "Caption rebuilt", "OnResize"}));
  ASSERT_NE(WindowRegion(form), nullptr);
  // 180 is H/2 for the new height of 360.
  EXPECT_EQ(WindowRegion(form)->BoundingBox().Bottom, 180)
      << "the macro region was built anew for the new size";
  EXPECT_EQ(text.Made, 1) << "a text outline keeps its shape across a resize";
  // The caption's R0,0,W,20 now reads W as 500.
  EXPECT_EQ(caption.RegionHandle()->BoundingBox(), (TRect{0, 0, 500, 20}));
}

TEST_F(ShapedForms, AnOnSizeChangedHandlerMayRewriteTheString) {
  TForm& form = NewForm();
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  formRegion.SetRegion("R0,0,W,H");
  // The handler receives the string by reference. Its rewrite is stored and built, giving a 200 x
  // 100 ellipse.
  formRegion.OnSizeChanged = [](TObject*, std::string& region) { region = "E0,0,W,H"; };
  form.SetBounds(100, 50, 200, 100);
  EXPECT_EQ(formRegion.Region(), "E0,0,W,H");
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Ellipse({0, 0, 200, 100}));
}

TEST_F(ShapedForms, AMacroKeepsItsShapeUntilItsOwnChange) {
  TForm& form = NewForm();
  auto& inner = Make<TMacrosExtRgn>(form, "Inner");
  auto& outer = Make<TMacrosExtRgn>(form, "Outer");
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  inner.SetRegion("R0,0,5,5");
  outer.SetRegion("TLT0,0,Inner");
  formRegion.SetRegion("TLT0,0,Outer");
  // Inner's new string is not passed on. The form region keeps Outer's stored shape, which was
  // built from the old 5 x 5 Inner.
  inner.SetRegion("R0,0,8,8");
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 5, 5));
  // A resize drops every macro's shape, so the change shows from then on.
  form.SetBounds(100, 50, 410, 300);
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 8, 8));
}

// The count drops to zero while the coordinator's hook is still running. The test checks that the
// window procedure is restored and that nothing of the coordinator runs afterwards.
TEST_F(ShapedForms, ACoordinatorReleasedInsideItsHookLeavesWhenTheHookReturns) {
  // A macro that frees every shaped component of the form, itself last, when the window is resized.
  class TSelfRemoving : public TMacrosExtRgn {
  public:
    using TMacrosExtRgn::TMacrosExtRgn;
    TComponent* Other = nullptr;
    // The comma operator frees Other first and then this macro. The form region is therefore never
    // rebuilt and writes no journal entry.
    void Changed() override {
      if (Other)
        Other->Free(), Free();
      else
        TMacrosExtRgn::Changed();
    }
  };
  TForm& form = NewForm();
  const WNDPROC formProc = WindowProc(form);
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  auto& macro = Make<TSelfRemoving>(form, "Macro1");
  macro.Other = &formRegion;
  Journal().clear();
  form.SetBounds(100, 50, 300, 200);
  EXPECT_EQ(Coordinators(), nullptr);
  EXPECT_EQ(WindowProc(form), formProc);
  EXPECT_TRUE(Journal().empty()) << "nothing of the released coordinator runs after the release";
  // The resize itself still reached the form.
  EXPECT_EQ(form.Width(), 300);
}

TEST_F(ShapedForms, TheUnitsEndLeavesComponentsWithoutACoordinator) {
  TForm& form = NewForm();
  const WNDPROC formProc = WindowProc(form);
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  auto& text = Make<TTextExtRgn>(form, "TextExtRgn1");
  formRegion.SetRegion("R0,0,10,10");
  // Ending the unit tears down every coordinator, restores the window procedure and clears each
  // component's coordinator.
  FinalizeFormRgn();
  EXPECT_EQ(Coordinators(), nullptr);
  EXPECT_EQ(WindowProc(form), formProc);
  EXPECT_EQ(formRegion.Coordinator(), nullptr);
  EXPECT_EQ(text.Coordinator(), nullptr);
  // They build nothing any more, and going away later is safe.
  formRegion.SetRegion("R0,0,20,20");
  text.SetText("Kel");
  // Later changes build nothing, so the 10 x 10 region made before the end stays.
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 10, 10));
  // Freeing the form afterwards must not touch the released coordinator.
  form.Free();
}

} // namespace
