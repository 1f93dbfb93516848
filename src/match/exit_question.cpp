// Choosing the exit confirmation's words from the screen it opens over.
#include "match/exit_question.h"

#include <string>

#include "runtime/runtime.h"

namespace ludo {

void ExitQuestion::update() {
  const bool over = gameCompletedScreen && gameCompletedScreen->activeSelf();
  // Setting the same words again changes nothing on screen, so nothing is redrawn.
  if (question) question->setText(rt::tr(runtime(), over ? kAfterMatch : kDuringMatch));
  if (note) note->setText(rt::tr(runtime(), over ? kAfterMatchNote : kDuringMatchNote));
}

}  // namespace ludo
