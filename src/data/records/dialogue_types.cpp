// Type descriptions of the records in dialogue.h, compiled once here.
#include "data/records/dialogue.h"

#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ClassDialogConditionElement)
ENG_DEFINE_RECORD(ClassDialogCondition)
ENG_DEFINE_RECORD(ClassDialogFunctionElement)
ENG_DEFINE_RECORD(ClassDialogFunction)
ENG_DEFINE_RECORD(ClassDialogInsertElement)
ENG_DEFINE_RECORD(ClassDialogInsert)
ENG_DEFINE_RECORD(ClassAnswerElement)
ENG_DEFINE_RECORD(ClassAnswer)
ENG_DEFINE_RECORD(ClassQuestion)
ENG_DEFINE_RECORD(ClassDialogElement)
ENG_DEFINE_RECORD(ClassDialog)
ENG_DEFINE_RECORD(ClassDialogButton)
