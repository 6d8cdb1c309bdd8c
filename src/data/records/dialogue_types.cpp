// Type descriptions of the records in dialogue.h, compiled once here.
#include "data/records/dialogue.h"
#include "engine/core/fields.h"

// Each Reflect gives the type builder pairs of a field name and a member pointer, chained into one
// statement, and an ENG_DEFINE_RECORD line follows it for the same class. The compiler checks the
// pointer but not the string, so a misspelled name still builds. A member added to the header
// without a Field call here also builds, but stays unknown to the description. The functions only
// describe members and do not touch a record's values.
void ClassDialogConditionElement::Reflect(eng::TypeBuilder<ClassDialogConditionElement>& t) {
  t.Field("unit", &ClassDialogConditionElement::unit)
      .Field("condition", &ClassDialogConditionElement::condition)
      .Field("dialog_param", &ClassDialogConditionElement::dialog_param)
      .Field("dialog_param_bot", &ClassDialogConditionElement::dialog_param_bot)
      .Field("compare", &ClassDialogConditionElement::compare)
      .Field("param", &ClassDialogConditionElement::param)
      .Field("value_bool", &ClassDialogConditionElement::value_bool)
      .Field("value_int", &ClassDialogConditionElement::value_int)
      .Field("value_float", &ClassDialogConditionElement::value_float);
}
// Pairs with the ENG_RECORD line inside the class; a new record in the header needs its own line
// here as well as a Reflect body.
ENG_DEFINE_RECORD(ClassDialogConditionElement)

void ClassDialogCondition::Reflect(eng::TypeBuilder<ClassDialogCondition>& t) {
  // A list takes one Field call like a scalar does, because the member pointer carries the full
  // vector type to the builder.
  t.Field("type", &ClassDialogCondition::type).Field("element", &ClassDialogCondition::element);
}
ENG_DEFINE_RECORD(ClassDialogCondition)

void ClassDialogFunctionElement::Reflect(eng::TypeBuilder<ClassDialogFunctionElement>& t) {
  // All operands are listed whatever the type is, so nothing here ties a function kind to the
  // operands that suit it.
  t.Field("type", &ClassDialogFunctionElement::type)
      .Field("dialog_param", &ClassDialogFunctionElement::dialog_param)
      .Field("dialog_param_bot", &ClassDialogFunctionElement::dialog_param_bot)
      .Field("unit", &ClassDialogFunctionElement::unit)
      .Field("value_bool", &ClassDialogFunctionElement::value_bool)
      .Field("value_int", &ClassDialogFunctionElement::value_int)
      .Field("value_float", &ClassDialogFunctionElement::value_float);
}
ENG_DEFINE_RECORD(ClassDialogFunctionElement)

void ClassDialogFunction::Reflect(eng::TypeBuilder<ClassDialogFunction>& t) {
  t.Field("element", &ClassDialogFunction::element);
}
ENG_DEFINE_RECORD(ClassDialogFunction)

void ClassDialogInsertElement::Reflect(eng::TypeBuilder<ClassDialogInsertElement>& t) {
  // The "*" default of symbol is not repeated here; it lives in the member initializer, so that is
  // the one place to change it.
  t.Field("insert", &ClassDialogInsertElement::insert)
      .Field("unit", &ClassDialogInsertElement::unit)
      .Field("insert_int", &ClassDialogInsertElement::insert_int)
      .Field("insert_text", &ClassDialogInsertElement::insert_text)
      .Field("symbol", &ClassDialogInsertElement::symbol);
}
ENG_DEFINE_RECORD(ClassDialogInsertElement)

void ClassDialogInsert::Reflect(eng::TypeBuilder<ClassDialogInsert>& t) {
  // Here insert names the list, while in ClassDialogInsertElement the same string names an enum.
  // They do not clash, since each name belongs to its own record's builder.
  t.Field("type", &ClassDialogInsert::type).Field("insert", &ClassDialogInsert::insert);
}
ENG_DEFINE_RECORD(ClassDialogInsert)

void ClassAnswerElement::Reflect(eng::TypeBuilder<ClassAnswerElement>& t) {
  t.Field("name", &ClassAnswerElement::name)
      .Field("text", &ClassAnswerElement::text)
      .Field("type", &ClassAnswerElement::type)
      .Field("insert", &ClassAnswerElement::insert)
      .Field("condition", &ClassAnswerElement::condition);
}
ENG_DEFINE_RECORD(ClassAnswerElement)

void ClassAnswer::Reflect(eng::TypeBuilder<ClassAnswer>& t) {
  // The group's condition is described separately from those of its lines, so both levels can be
  // filled independently.
  t.Field("type", &ClassAnswer::type)
      .Field("condition", &ClassAnswer::condition)
      .Field("element", &ClassAnswer::element);
}
ENG_DEFINE_RECORD(ClassAnswer)

void ClassQuestion::Reflect(eng::TypeBuilder<ClassQuestion>& t) {
  // function is a single enum here, whereas the field of that name in ClassDialogElement is a
  // pointer to a whole list of actions.
  t.Field("type", &ClassQuestion::type)
      .Field("function", &ClassQuestion::function)
      .Field("element", &ClassQuestion::element);
}
ENG_DEFINE_RECORD(ClassQuestion)

void ClassDialogElement::Reflect(eng::TypeBuilder<ClassDialogElement>& t) {
  // The element field refers back to this same record type. This body names only the member
  // pointer and does not call itself, so the depth of a tree comes from the data.
  t.Field("name", &ClassDialogElement::name)
      .Field("command", &ClassDialogElement::command)
      .Field("type", &ClassDialogElement::type)
      .Field("function", &ClassDialogElement::function)
      .Field("condition", &ClassDialogElement::condition)
      .Field("answer", &ClassDialogElement::answer)
      .Field("question", &ClassDialogElement::question)
      .Field("element", &ClassDialogElement::element);
}
ENG_DEFINE_RECORD(ClassDialogElement)

void ClassDialog::Reflect(eng::TypeBuilder<ClassDialog>& t) {
  t.Field("name", &ClassDialog::name).Field("element", &ClassDialog::element);
}
ENG_DEFINE_RECORD(ClassDialog)

void ClassDialogButton::Reflect(eng::TypeBuilder<ClassDialogButton>& t) {
  // name and name_text are two distinct fields, an int and a string; swapping their pointers would
  // still compile, because each Field call accepts either type.
  t.Field("name", &ClassDialogButton::name)
      .Field("name_text", &ClassDialogButton::name_text)
      .Field("dialog", &ClassDialogButton::dialog)
      .Field("window", &ClassDialogButton::window)
      .Field("function", &ClassDialogButton::function)
      .Field("double_function", &ClassDialogButton::double_function)
      .Field("double_name", &ClassDialogButton::double_name)
      .Field("double_dialog", &ClassDialogButton::double_dialog);
}
ENG_DEFINE_RECORD(ClassDialogButton)
