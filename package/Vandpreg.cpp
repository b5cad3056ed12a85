// The package registration: the 71 components on their four palette pages, in
// the palette's order, and the hint editor.
//
// The package stands on all four subsystems, so every unit's header is on
// its include path. A unit that is not in the tree yet is left out by its
// __has_include guard, and a class its header does not declare (yet) is
// skipped by RegisterBuilt, so a new component needs no edit here; a new unit
// needs only its include line.
#include "Vandpreg.h"

#include <type_traits>

#include "DesignIntf.h"
#include "Potis.h"
#include "Tasten.h"
#include "Vandor.h"
#include "VandorHintEditor.h"

// Every registered class, declared here so that a class whose unit does not
// declare it (yet) is an incomplete type that RegisterBuilt skips.
class TSysInfo; class TIconize; class TSpy; class TStack; class TStroke;
class TGaugeGp; class TMagicEye; class TMeterPanelH; class TMeterPanelV;
class TMeter120; class TMeter180; class TMeter270; class TMeter360;
class TKompass; class TZeziro; class TDisp7Seg; class TSpin7Seg; class TCtrlTimer;
class TRecControl; class TPlaySound; class TBitWin; class TScrnSaveCtrl; class TVdProcPriority;
class TNumEdit; class TFiFo; class TIniEditor; class TPrecTimer; class TAlphaBar; class TJoyStick;
class TUpDownT; class TLeftRightT; class TPickBox; class TDoubleInst; class TFormSize; class TRollBar;
class TRotLabel; class TBackGround; class TGamePort; class TVersInfo; class TDataStrings; class TExecExe;
class TComPort; class TTextScroller; class TLevelstrip; class TChartBase; class TOscillo; class TytGraph;
class TxyGraph; class TxyGraphN; class TDrawWin; class TPlotter; class TLogic; class TCurveSynth;

#if __has_include("Sysctrl.h")
#include "Sysctrl.h"
#endif
#if __has_include("Strokes.h")
#include "Strokes.h"
#endif
#if __has_include("Instrect.h")
#include "Instrect.h"
#endif
#if __has_include("Instrund.h")
#include "Instrund.h"
#endif
#if __has_include("Uhr.h")
#include "Uhr.h"
#endif
#if __has_include("Disp7s.h")
#include "Disp7s.h"
#endif
#if __has_include("Recctrl.h")
#include "Recctrl.h"
#endif
#if __has_include("Playsnd.h")
#include "Playsnd.h"
#endif
#if __has_include("Vandbits.h")
#include "Vandbits.h"
#endif
#if __has_include("Vandmisc.h")
#include "Vandmisc.h"
#endif
#if __has_include("Vndmisc2.h")
#include "Vndmisc2.h"
#endif
#if __has_include("Comports.h")
#include "Comports.h"
#endif
#if __has_include("Txtscroll.h")
#include "Txtscroll.h"
#endif
#if __has_include("Displays.h")
#include "Displays.h"
#endif
#if __has_include("Oscillo.h")
#include "Oscillo.h"
#endif
#if __has_include("Ytgraph.h")
#include "Ytgraph.h"
#endif
#if __has_include("Xygraph.h")
#include "Xygraph.h"
#endif
#if __has_include("Vandcad.h")
#include "Vandcad.h"
#endif
#if __has_include("Plotter.h")
#include "Plotter.h"
#endif
#if __has_include("Dispdig.h")
#include "Dispdig.h"
#endif
#if __has_include("Curvsynt.h")
#include "Curvsynt.h"
#endif

namespace {

template <class T, class = void> struct TIsBuilt : std::false_type {};
template <class T> struct TIsBuilt<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// One palette entry (a one-class registration), when the class is built.
template <class T> void RegisterBuilt(const char* Page) {
    if constexpr (TIsBuilt<T>::value) RegisterComponents(Page, {ClassOf<T>()});
}

}  // namespace

namespace Vandpreg {

void Register() {
    // loaded already: the palette holds the package's first class
    if (const TClassRef* C = FindComponentClass("TSmartTimer"); C && *C->Type == typeid(TSmartTimer)) return;
    RegisterPropertyEditor(tkString, ClassOf<TControl>(), "Hint", PropertyEditorOf<THintProperty>());

    RegisterBuilt<TSmartTimer>("VdSystem");
    RegisterBuilt<TBevel3D>("Vandor");
    RegisterBuilt<TLedCheck>("Vandor");
    RegisterBuilt<TPictButton>("Instrumente");
    RegisterBuilt<TLedButton>("Instrumente");
    RegisterBuilt<TMultiBmp>("Vandor");
    RegisterBuilt<TTextSpin>("Instrumente");
    RegisterBuilt<TSerieSpin>("Instrumente");
    RegisterBuilt<TCombiSpin>("Instrumente");
    RegisterBuilt<TSlideButton>("Instrumente");
    RegisterBuilt<TBoxLine>("Vandor");
    RegisterBuilt<TArrowBtn>("Vandor");
    RegisterBuilt<TSysInfo>("VdSystem");
    RegisterBuilt<TIconize>("VdSystem");
    RegisterBuilt<TSpy>("VdSystem");
    RegisterBuilt<TStack>("VdSystem");
    RegisterBuilt<TStroke>("Vandor");
    RegisterBuilt<TSlider>("Instrumente");
    RegisterBuilt<TPoti270>("Instrumente");
    RegisterBuilt<TSelector270>("Instrumente");
    RegisterBuilt<TPotiSlide>("Instrumente");
    RegisterBuilt<TSelectorSlide>("Instrumente");
    RegisterBuilt<TPoti10T>("Instrumente");
    RegisterBuilt<TGaugeGp>("Instrumente");
    RegisterBuilt<TMagicEye>("Instrumente");
    RegisterBuilt<TMeterPanelH>("Instrumente");
    RegisterBuilt<TMeterPanelV>("Instrumente");
    RegisterBuilt<TMeter120>("Instrumente");
    RegisterBuilt<TMeter180>("Instrumente");
    RegisterBuilt<TMeter270>("Instrumente");
    RegisterBuilt<TMeter360>("Instrumente");
    RegisterBuilt<TKompass>("Vandor");
    RegisterBuilt<TZeziro>("Vandor");
    RegisterBuilt<TDisp7Seg>("Instrumente");
    RegisterBuilt<TSpin7Seg>("Instrumente");
    RegisterBuilt<TCtrlTimer>("VdSystem");
    RegisterBuilt<TRecControl>("Displays");
    RegisterBuilt<TPlaySound>("VdSystem");
    RegisterBuilt<TBitWin>("VdSystem");
    RegisterBuilt<TScrnSaveCtrl>("VdSystem");
    RegisterBuilt<TVdProcPriority>("VdSystem");
    RegisterBuilt<TNumEdit>("Vandor");
    RegisterBuilt<TFiFo>("Vandor");
    RegisterBuilt<TIniEditor>("VdSystem");
    RegisterBuilt<TPrecTimer>("VdSystem");
    RegisterBuilt<TAlphaBar>("Vandor");
    RegisterBuilt<TJoyStick>("Vandor");
    RegisterBuilt<TUpDownT>("Vandor");
    RegisterBuilt<TLeftRightT>("Vandor");
    RegisterBuilt<TPickBox>("Vandor");
    RegisterBuilt<TDoubleInst>("VdSystem");
    RegisterBuilt<TFormSize>("Vandor");
    RegisterBuilt<TRollBar>("Vandor");
    RegisterBuilt<TRotLabel>("Vandor");
    RegisterBuilt<TBackGround>("Vandor");
    RegisterBuilt<TGamePort>("VdSystem");
    RegisterBuilt<TVersInfo>("VdSystem");
    RegisterBuilt<TDataStrings>("VdSystem");
    RegisterBuilt<TExecExe>("VdSystem");
    RegisterBuilt<TComPort>("VdSystem");
    RegisterBuilt<TTextScroller>("Displays");
    RegisterBuilt<TLevelstrip>("Displays");
    RegisterBuilt<TChartBase>("Displays");
    RegisterBuilt<TOscillo>("Displays");
    RegisterBuilt<TytGraph>("Displays");
    RegisterBuilt<TxyGraph>("Displays");
    RegisterBuilt<TxyGraphN>("Displays");
    RegisterBuilt<TDrawWin>("Displays");
    RegisterBuilt<TPlotter>("Displays");
    RegisterBuilt<TLogic>("Displays");
    RegisterBuilt<TCurveSynth>("Displays");
}

}  // namespace Vandpreg
