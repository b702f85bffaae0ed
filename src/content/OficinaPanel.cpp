/*
 * Assembles the workshop: components on a keeper object, an open button on the canvas and a hidden
 * panel of controls. The shop component is the hub; its fields are filled with the objects it
 * works on, and most buttons call its methods. Paint takes another path: the loader and the
 * picker's persistence share one save name, and bindings tie the picker to the materials. The
 * targets are read while building, so they must be complete before the call, while the returned
 * component can still be configured by the caller.
 */
#include "content/OficinaPanel.hpp"

#include <algorithm>

#include "platform/i18n/Localization.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/ColorPicker.hpp"
#include "platform/ui/ColorPickerPersistence.hpp"
#include "shell/BackKeyPanel.hpp"
#include "shell/CarregarPintura.hpp"
#include "shell/PaintBinding.hpp"
#include "shell/PortaMalasFodaaum.hpp"
#include "shell/oficinamoto.hpp"

namespace content {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;

oficinamoto& buildOficinaPanel(shellui::Ui& ui, const OficinaTargets& targets) {
  platform::Scene& scene = ui.scene;
  GameObject& keeper = scene.createObject("Oficina");
  // The saved paint reaches the bikes at once; the bindings below come after it.
  auto& paint = keeper.addComponent<CarregarPintura>();
  // Must stay the same name as the picker's persistence uses below, or the colour chosen in the
  // panel would not be the one loaded here next time.
  paint.saveName = kPaintSaveName;
  paint.materials = targets.paints;
  auto& shop = keeper.addComponent<oficinamoto>();
  // The caller's sets keep their order and come first; the two empty spares follow. Two sets
  // passed in give a list of four, with the spares at indices 2 and 3.
  for (GameObject* set : targets.controlSets) shop.conreolers.push_back(set);
  for (int i = 0; i < 2; ++i) {
    GameObject& spare = scene.createObject("Controles extra", ui.canvas);
    spare.setActive(false);
    shop.conreolers.push_back(&spare);
  }
  if (targets.mirrors) shop.Retrovisor.push_back(targets.mirrors);

  GameObject& c = *ui.canvas;
  // The button handlers hold this Ref and test it before each call, so a click does nothing once
  // the component is gone.
  const Ref<oficinamoto> self(&shop);
  // Below the advert banner, which takes the top centre (125 units, 50 dp, on the reference phone;
  // more on a denser screen).
  const float openHalf = std::max(120.0f, ui.target(0)) * 0.5f;
  // The button's centre, measured down from the top edge: banner, a gap of 28, then half the
  // button. With a half height of 60, a banner of 125 gives 213, so the minimum of 230 holds; a
  // banner of 200 gives 288.
  const float openY = std::max(230.0f, ui.bannerHeight() + 28.0f + openHalf);
  shop.openButton =
      &ui.button("Abrir oficina", c, {0.5f, 1}, {250, -openY}, {360, 120}, "OFICINA", [self] { if (self) self->AbrirPainel(); })
           .gameObject();

  // Built hidden: its picker is first enabled (and restored) when the player opens it.
  // Opaque: the open button lies under it and would show through.
  GameObject& panel = ui.panel("Painel oficina", c, {1, 0.5f}, {-615, -60}, {1150, 880}, {0.05f, 0.06f, 0.08f, 1});
  panel.addComponent<BackKeyPanel>();
  // Hidden before its contents are added, so the controls built below start under an inactive
  // parent.
  panel.setActive(false);
  shop.painel = &panel;
  ui.label(ui.element("Titulo", panel, {0.5f, 1}, {0, -60}, {1000, 100}), "OFICINA", 66).color = shellui::kAccent;
  ui.button("Fechar", panel, {1, 1}, {-90, -80}, {130, 130}, "X", [self] { if (self) self->FecharPainel(); });
  ui.button("Ocultar anúncio", panel, {0, 1}, {200, -80}, {330, 110}, "SEM ANÚNCIO", [self] { if (self) self->HideBanner(); },
            {0.16f, 0.18f, 0.22f, 0.92f}, 34);

  // Makes a titled row with two buttons side by side; y is the row's centre from the panel's top
  // edge. Rows are 200 high and placed 230 apart (-230, -460, then -690 for the lid), which leaves
  // 30 between them. The handlers are moved into the buttons.
  auto row = [&](const char* name, float y, const char* title, const char* a, std::function<void()> fa, const char* b,
                 std::function<void()> fb) {
    GameObject& r = ui.element(name, panel, {0, 1}, {310, y}, {560, 200});
    ui.label(ui.element("Nome", r, {0.5f, 1}, {0, -30}, {560, 70}), title, 46);
    ui.button("A", r, {0, 0}, {135, 65}, {265, 120}, a, std::move(fa), {0.16f, 0.18f, 0.22f, 0.92f}, 44);
    ui.button("B", r, {1, 0}, {-135, 65}, {265, 120}, b, std::move(fb), {0.16f, 0.18f, 0.22f, 0.92f}, 44);
  };
  // N_ only marks a text for translation and returns it unchanged; it is needed because the
  // literals reach the labels through parameters of row.
  row("Controles", -230, platform::N_("CONTROLES"), platform::N_("SETAS"), [self] { if (self) self->buttonSetas(); }, platform::N_("JOYSTICK"),
      [self] { if (self) self->buttonJoystick(); });
  row("Retrovisor", -460, platform::N_("RETROVISOR"), platform::N_("MOSTRAR"), [self] { if (self) self->ativaRetrovisor(); }, platform::N_("OCULTAR"),
      [self] { if (self) self->desativaRetrovisor(); });
  // A bike without a top case gets neither the lid component nor its row, and the space stays
  // empty.
  if (targets.lid) {
    auto& lid = keeper.addComponent<PortaMalasFodaaum>();
    lid.PortaMalas = targets.lid;
    lid.RotacFechada = {0, 0, 0};
    lid.RotacAberto = {-75, 0, 0};  // the front edge lifts about the back hinge
    GameObject& r = ui.element("Bau", panel, {0, 1}, {310, -690}, {560, 200});
    ui.label(ui.element("Nome", r, {0.5f, 1}, {0, -30}, {560, 70}), "BAÚ", 46);
    // The click handler does nothing itself; the button's object is handed to the lid component
    // instead.
    lid.Botao = &ui.button("Abrir", r, {0.5f, 0}, {0, 65}, {500, 120}, "ABRIR / FECHAR", [] {}, {0.16f, 0.18f, 0.22f, 0.92f}, 44)
                     .gameObject();
  }

  GameObject& paintBox = ui.element("Pintura", panel, {1, 1}, {-290, -470}, {540, 700});
  ui.label(ui.element("Nome", paintBox, {0.5f, 1}, {0, -30}, {540, 70}), "PINTURA", 46);
  GameObject& pickerObject = ui.element("Seletor", paintBox, {0.5f, 0}, {0, 300}, {480, 560});
  auto& picker = platform::ColorPicker::addTo(pickerObject);
  auto& saved = pickerObject.addComponent<platform::ColorPickerPersistence>();
  saved.saveName = kPaintSaveName;
  saved.strategy = platform::ColorPickerPersistence::SaveStrategy::Store;
  for (size_t i = 0; i < targets.paints.size(); ++i) {
    // One binding for each paint, all on the same picker, so one choice covers the whole list.
    // Only one of them may set the picker's colour, or the bindings would compete over where it
    // starts.
    auto& binding = keeper.addComponent<PaintBinding>();
    binding.picker = &picker;
    binding.material = targets.paints[i];
    // The picker starts from the shown bike's paint (the first).
    binding.setColorFromMaterial = i == 0;
  }
  return shop;
}

}  // namespace content
