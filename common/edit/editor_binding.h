#pragma once

// The one object an editor's tools keep (its host and targets) lives as long as the editing
// state; the editor it acts on is bound for the length of each call into the machine, so a tool
// always reaches the document, view and window of the event it handles.
namespace edit {

template <typename Editor>
class TEditorBinding {
 public:
  Editor& E() const { return *e_; }

  // Binds `e` for the call in progress; the binding before it comes back at the end, so a call
  // made from inside another leaves the outer one bound.
  class TCall {
   public:
    TCall(TEditorBinding& binding, Editor& e) : binding_(binding), previous_(binding.e_) {
      binding.e_ = &e;
    }
    ~TCall() { binding_.e_ = previous_; }
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;

   private:
    TEditorBinding& binding_;
    Editor* previous_;
  };

 private:
  Editor* e_ = nullptr;
};

}  // namespace edit
