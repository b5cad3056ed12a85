// The trace the end-to-end runs read (VANDOR_TRACE): once a form is on the
// screen, the screen centre of each named visible control ("Pos: Name X Y")
// and then "Ready: <caption>".
#pragma once

#include "Forms.h"

namespace VandorT {
void TraceForm(TForm* Form);
}
