#include <QQmlComponent>
#include <cstdlib>
#include <memory>
#include "ui_kit_qml_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::centre;
using brelmx::testing::uiKitFixture;

class UiKitQmlTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

 private:
  QQuickItem* inSheet(QQuickItem* sheet, const char* name) { return sheet->findChild<QQuickItem*>(QLatin1String(name)); }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { createHarness(); }
  void cleanup() { destroyHarness(); }

  void cardMarginTapDoesNotFire() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* card = find("card");
    QVERIFY(card);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, card->mapToScene(QPointF(8, 8)).toPoint());
    QCOMPARE(m_harness->root()->property("cardTaps").toInt(), 0);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(card));
    QCOMPARE(m_harness->root()->property("cardTaps").toInt(), 1);
  }

  void glassButtonDraggedOffDoesNotFire() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* button = find("glassButton");
    const QPoint start = centre(button);
    QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, start);
    QTRY_VERIFY(button->property("pressed").toBool());
    for (int dy = 10; dy <= 200; dy += 10) QTest::mouseMove(&m_harness->view(), start + QPoint(0, dy));
    QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, start + QPoint(0, 200));
    QCOMPARE(m_harness->root()->property("buttonTaps").toInt(), 0);
    QTRY_VERIFY(!button->property("pressed").toBool());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, start);
    QCOMPARE(m_harness->root()->property("buttonTaps").toInt(), 1);
  }

  // Buttons answer a tap with an ink ripple beneath their fill; a loading form button takes none.
  void inkRippleAnswersTapsUnlessLoading() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* quiet = find("dialogButton");
    QObject* quietInk = quiet->property("ink").value<QObject*>();
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(quiet));
    QCOMPARE(m_harness->root()->property("dialogTaps").toInt(), 1);
    QCOMPARE(quietInk->property("ripples").toInt(), 1);
    QVERIFY(quietInk->property("rippling").toBool());
    QTRY_VERIFY(!quietInk->property("rippling").toBool());

    QQuickItem* form = find("formButton");
    QObject* formInk = form->property("ink").value<QObject*>();
    QVERIFY(find("formButtonSpinner")->isVisible());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(form));
    QCOMPARE(m_harness->root()->property("formTaps").toInt(), 0);
    QCOMPARE(formInk->property("ripples").toInt(), 0);
    form->setProperty("loading", false);
    QVERIFY(!find("formButtonSpinner")->isVisible());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(form));
    QCOMPARE(m_harness->root()->property("formTaps").toInt(), 1);
    QCOMPARE(formInk->property("ripples").toInt(), 1);
  }

  // Glass frosts what lies under it where it is now, and never its own content: inside the
  // backdrop it names it draws as it does without one, and moved over the white spot the blur
  // spreads the spot's light past the spot's edge.
  void glassBlursOnlyWhatLiesUnderIt() {
    QCOMPARE(m_harness->show(uiKitFixture("GlassBackdropFixture.qml"), QSize(420, 400)), QString());
    QVERIFY(nextFrame());
    const QImage frame = m_harness->view().grabWindow();
    QQuickItem* inside = item("insideCard");
    QQuickItem* plain = item("plainCard");
    for (qreal x = 4; x < inside->width() - 4; x += 4) {
      const QRgb got = pixelOf(frame, inside, x, 50);
      const QRgb bare = pixelOf(frame, plain, x, 50);
      QVERIFY2(got == bare, qPrintable(QStringLiteral("at %1: %2 instead of %3").arg(x).arg(got, 0, 16).arg(bare, 0, 16)));
    }

    const auto light = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
    QQuickItem* moving = item("movingCard");
    // 10 px right of the spot once the card moves over it.
    const QRgb overBlack = pixelOf(moving, 100, 50);
    moving->setX(10);
    QVERIFY(nextFrame());
    QVERIFY(nextFrame());
    const QRgb besideSpot = pixelOf(moving, 100, 50);
    QVERIFY2(light(besideSpot) > light(overBlack) + 30,
             qPrintable(QStringLiteral("%1 over black, %2 beside the spot").arg(overBlack, 0, 16).arg(besideSpot, 0, 16)));
  }

  void panelsPlaceContentInsideTheirPadding_data() {
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<double>("inset");
    QTest::newRow("glass card without padding") << "insetCardChild" << "insetCard" << 20.0;
    QTest::newRow("brand glass") << "insetBrandChild" << "insetBrand" << 16.0;
    QTest::newRow("glass container") << "insetBoxChild" << "insetBox" << 12.0;
  }
  void panelsPlaceContentInsideTheirPadding() {
    QFETCH(QString, child);
    QFETCH(QString, panel);
    QFETCH(double, inset);
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* c = find(qPrintable(child));
    const QPointF offset = c->mapToItem(find(qPrintable(panel)), QPointF(0, 0));
    QCOMPARE(offset, QPointF(inset, inset));
  }

  void topEdgeHighlight_data() {
    QTest::addColumn<QString>("edge");
    QTest::addColumn<bool>("paints");
    QTest::addColumn<double>("radius");
    QTest::newRow("brand glass on a dark UI") << "insetBrandEdge" << true << 19.0;
    QTest::newRow("both colours transparent") << "clearEdge" << false << 19.0;
    QTest::newRow("smaller than 2 px") << "tinyEdge" << true << 0.0;
    QTest::newRow("flat panel") << "flatEdge" << true << 4.0;
    QTest::newRow("square corners") << "squareEdge" << true << 0.0;
  }
  void topEdgeHighlight() {
    QFETCH(QString, edge);
    QFETCH(bool, paints);
    QFETCH(double, radius);
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* item = find(qPrintable(edge));
    QVERIFY(item);
    QCOMPARE(item->property("paints").toBool(), paints);
    QCOMPARE(item->property("edgeRadius").toDouble(), radius);
  }

  void floatingHeaderBackAndLongTitle() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* header = find("floatingHeader");
    QQuickItem* back = find("floatingHeaderBack");
    QQuickItem* title = find("floatingHeaderTitle");
    QCOMPARE(header->height(), 10.0 + 8 + 44 + 12);
    QCOMPARE(QSizeF(back->width(), back->height()), QSizeF(44, 44));
    QVERIFY(title->property("truncated").toBool());
    QVERIFY(title->mapToItem(header, QPointF(title->width(), 0)).x() <= header->width() - 12);
    QCOMPARE(back->mapToItem(header, QPointF(0, 0)), QPointF(12, 18));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(back));
    QCOMPARE(m_harness->root()->property("backTaps").toInt(), 1);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(title));
    QCOMPARE(m_harness->root()->property("backTaps").toInt(), 1);
    // Right to left: the back control moves to the leading (right) edge and points right.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QCOMPARE(back->mapToItem(header, QPointF(back->width(), 0)).x(), header->width() - 12);
    const auto icons = back->findChildren<QQuickItem*>();
    bool forward = false;
    for (QQuickItem* icon : icons) {
      if (icon->property("source").toString() == QLatin1String("assets/icons/arrow_forward_ios.svg")) forward = true;
    }
    QVERIFY(forward);
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // A tap anywhere on a header, on its controls or between them, stays in the header: a layer
  // beneath it that only watches (as the content scrolled under a header does) never sees it.
  void headersKeepTheirTaps() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    // The fixture's own tap area lies over the headers: out of the way here.
    m_harness->root()->setProperty("underEnabled", false);
    QQmlComponent probe(m_harness->view().engine());
    probe.setData("import QtQuick\nItem { property int taps: 0; TapHandler { onTapped: parent.taps++ } }", QUrl());
    std::unique_ptr<QQuickItem> beneath(qobject_cast<QQuickItem*>(probe.create()));
    QVERIFY(beneath);
    beneath->setParentItem(m_harness->root());
    beneath->setSize(m_harness->root()->size());
    beneath->setZ(-1);
    for (const char* name : {"floatingHeaderBack", "floatingHeaderTitle", "pillHeaderBack", "pillHeaderTitle"}) {
      QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(find(name)));
      QVERIFY2(beneath->property("taps").toInt() == 0, name);
    }
    QCOMPARE(m_harness->root()->property("backTaps").toInt(), 2);
    // A tap beside the headers reaches the layer.
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(beneath->property("taps").toInt(), 1);
  }

  // A sheet goes with the page that opened it, without calling back into the page.
  void aSheetClosesWithItsPage() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("openOwnedSheet");
    QVERIFY(find("ownedSheet"));
    call("closeOwnerPage");
    QTRY_VERIFY(!find("ownedSheet"));
    QCOMPARE(m_harness->root()->property("ownedSheetResults").toInt(), 0);
  }

  void pillHeaderCutsLongTitleAndKeepsItsCircle() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* header = find("pillHeader");
    QQuickItem* back = find("pillHeaderBack");
    QQuickItem* title = find("pillHeaderTitle");
    QCOMPARE(QSizeF(back->width(), back->height()), QSizeF(50, 50));
    QVERIFY(title->property("truncated").toBool());
    QVERIFY(title->mapToItem(header, QPointF(title->width(), 0)).x() <= header->width() - 20);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(back));
    QCOMPARE(m_harness->root()->property("backTaps").toInt(), 1);
  }

  void loadingBrandButtonIgnoresClicks() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* button = find("loadingButton");
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(button));
    QCOMPARE(m_harness->root()->property("brandTaps").toInt(), 0);
    QVERIFY(!button->property("active").toBool());
    button->setProperty("loading", false);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(button));
    QCOMPARE(m_harness->root()->property("brandTaps").toInt(), 1);
  }

  void twoSnackBarsLeaveOneVisible() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("snackTwice");
    QCOMPARE(call("snackCount").toInt(), 1);
    QTRY_COMPARE(m_harness->root()->findChildren<QQuickItem*>(QStringLiteral("glassSnackBar")).size(), 1);
    auto* message = m_harness->root()->findChild<QQuickItem*>(QStringLiteral("glassSnackBarMessage"));
    QCOMPARE(message->property("text").toString(), QStringLiteral("second"));
  }

  void confirmDismissedOutsideGivesFalse() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("confirm");
    QVERIFY(find("glassConfirmDialog"));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(200, 20));
    QTRY_COMPARE(m_harness->root()->property("confirmResult"), QVariant(false));
    QTRY_VERIFY(!find("glassConfirmDialog"));
    call("confirm");
    QQuickItem* sheet = settledSheet("glassConfirmDialog");
    QVERIFY(sheet);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(inSheet(sheet, "confirmConfirm")));
    QTRY_COMPARE(m_harness->root()->property("confirmResult"), QVariant(true));
  }

  void inputDialogReturnsWhatWasTyped() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("input");
    QQuickItem* sheet = settledSheet("glassInputDialog");
    QVERIFY(sheet);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(inSheet(sheet, "inputConfirm")));
    QTRY_COMPARE(m_harness->root()->property("inputResult").toString(), QStringLiteral("home"));
    QTRY_VERIFY(!find("glassInputDialog"));

    call("input");
    sheet = settledSheet("glassInputDialog");
    QVERIFY(sheet);
    QQuickItem* field = inSheet(sheet, "inputField");
    QTRY_VERIFY(field->hasActiveFocus());
    field->setProperty("text", QString());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(inSheet(sheet, "inputConfirm")));
    QTRY_COMPARE(m_harness->root()->property("inputResult").toString(), QString());
    QTRY_VERIFY(!find("glassInputDialog"));

    call("input");
    sheet = settledSheet("glassInputDialog");
    QVERIFY(sheet);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(inSheet(sheet, "inputCancel")));
    QTRY_COMPARE(m_harness->root()->property("inputResult").toString(), QStringLiteral("none"));
  }

  // A file that binds its components hands them to the kit's slots in other files: the form
  // sheet shows the form and returns what it submits, a slot shows its component at the slot's
  // width and, with fillHeight, height, and empties when made inactive.
  void componentsOfABoundFileShowInTheKitsSlots() {
    QCOMPARE(m_harness->show(uiKitFixture("BoundComponentsFixture.qml")), QString());
    QQuickItem* card = item("slotCard");
    QVERIFY(card);
    QCOMPARE(card->width(), 420.0);
    QCOMPARE(item("cardSlot")->height(), 64.0);
    QQuickItem* page = item("slotPage");
    QVERIFY(page);
    QCOMPARE(page->height(), 200.0);
    m_harness->root()->setProperty("width", 300);
    QTRY_COMPARE(card->width(), 300.0);
    m_harness->root()->setProperty("wideCard", false);
    QTRY_VERIFY(!item("slotPage"));
    m_harness->root()->setProperty("wideCard", true);
    QTRY_VERIFY(item("slotPage"));

    call("openForm");
    QQuickItem* sheet = settledSheet("glassFormSheet");
    QVERIFY(sheet);
    QQuickItem* save = inSheet(sheet, "formSave");
    QVERIFY(save);
    QTRY_VERIFY(save->height() > 0);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(save));
    QTRY_COMPARE(m_harness->root()->property("formResult").toString(), QStringLiteral("saved"));
  }

  void progressIgnoresOutsideTapsUntilClosed() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    const QVariant close = call("progress");
    QVERIFY(find("glassProgress"));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(200, 20));
    QTest::qWait(50);
    QVERIFY(find("glassProgress"));
    call("closeProgress", close);
    QTRY_VERIFY(!find("glassProgress"));
  }

  void appTextTooltipShowsOnHoverOnlyWhenOn() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* tip = find("tipText");
    QTest::mouseMove(&m_harness->view(), centre(tip));
    QTRY_VERIFY(tip->property("tooltipShown").toBool());
    QObject* popup = m_harness->root()->findChild<QObject*>(QStringLiteral("tipTextTooltip"));
    QCOMPARE(popup->property("text").toString(), QStringLiteral("Whole text"));
    QQuickItem* quiet = find("quietText");
    QTest::mouseMove(&m_harness->view(), centre(quiet));
    QTRY_VERIFY(!tip->property("tooltipShown").toBool());
    QTest::qWait(700);
    QVERIFY(!quiet->property("tooltipShown").toBool());
    // A sheet opened over the text under the pointer takes its tip along.
    QTest::mouseMove(&m_harness->view(), centre(tip));
    QTRY_VERIFY(tip->property("tooltipShown").toBool());
    call("openRowSheet");
    QVERIFY(find("rowSheet"));
    QTRY_VERIFY_WITH_TIMEOUT(!tip->property("tooltipShown").toBool(), 1000);
  }

  // A tooltip of a very long text stays inside the window, a few lines cut short with an ellipsis.
  void longTooltipStaysInsideTheWindow() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* label = find("longNameText");
    QTest::mouseMove(&m_harness->view(), centre(label));
    QTRY_VERIFY(label->property("tooltipShown").toBool());
    auto* popup = m_harness->root()->findChild<QObject*>(QStringLiteral("longNameTextTooltip"));
    QVERIFY(popup);
    auto* panel = popup->property("background").value<QQuickItem*>();
    auto* text = popup->property("contentItem").value<QQuickItem*>();
    QVERIFY(panel && text);
    QTRY_VERIFY(panel->width() > 0);
    const QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    const QRectF window(0, 0, m_harness->view().width(), m_harness->view().height());
    QVERIFY2(window.contains(shown), qPrintable(QStringLiteral("tooltip at %1,%2 %3x%4")
                                                     .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    QVERIFY2(shown.height() < window.height() / 3, qPrintable(QString::number(shown.height())));
    QVERIFY(text->property("truncated").toBool());
  }

  void directionIconsMirrorInRightToLeft() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    l10n()->setProperty("language", QStringLiteral("fa"));
    auto flipped = [this](const char* name) {
      QQuickItem* icon = find(name);
      const QList<QQuickItem*> children = icon->childItems();
      for (QQuickItem* child : children) {
        const QRectF r = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
        // A horizontal flip maps the child's left edge to its right.
        if (child->isVisible()) return child->mapToScene(QPointF(0, 0)).x() > r.left();
      }
      return false;
    };
    QVERIFY(flipped("chevron"));
    QVERIFY(!flipped("pin"));
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(!flipped("chevron"));
  }

  // A switch shows what its owner sets and only asks for the other value; while on, its knob
  // sits at the end of the reading direction, in left to right and in right to left alike. A
  // locked one dims and takes no taps; one only disabled (under a sheet) keeps its look.
  void switchesAskAndPutTheKnobAtTheReadingEnd() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* kit = find("kitSwitch");
    QQuickItem* stubborn = find("stubbornSwitch");
    QQuickItem* locked = find("lockedSwitch");
    QCOMPARE(QSizeF(kit->width(), kit->height()), QSizeF(44, 26));
    QCOMPARE(QSizeF(stubborn->width(), stubborn->height()), QSizeF(40, 24));
    auto answers = [this] { return m_harness->root()->property("switchAnswers").toStringList(); };
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(stubborn));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(locked));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(kit));
    QCOMPARE(answers(), (QStringList{"stubborn false", "true"}));
    QVERIFY(stubborn->property("checked").toBool());
    QVERIFY(locked->opacity() < 1);
    kit->setEnabled(false);
    QCOMPARE(kit->opacity(), 1.0);
    kit->setEnabled(true);
    // Where the knob's centre sits on the track, 0 the left end and 1 the right.
    auto knobAt = [](QQuickItem* sw) {
      auto* knob = sw->property("knob").value<QQuickItem*>();
      return (knob->x() + knob->width() / 2) / sw->width();
    };
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      const bool rtl = QLatin1String(language) == QLatin1String("fa");
      QTRY_COMPARE(knobAt(stubborn) > 0.5, !rtl);
      QTRY_COMPARE(knobAt(kit) > 0.5, !rtl);
      kit->setProperty("checked", false);
      QTRY_COMPARE(knobAt(kit) > 0.5, rtl);
      kit->setProperty("checked", true);
    }
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // A pill is as wide as its text and padding; only a tappable one takes taps.
  void pillsFitTheirTextAndTapOnlyWhenAsked() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* live = find("kitPill");
    QCOMPARE(live->height(), 26.0);
    QVERIFY(live->width() > 2 * 10 + 7);
    live->setProperty("text", QStringLiteral("Live and well"));
    QTRY_VERIFY(live->width() > 2 * 10 + 7 + 40);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(live));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(find("tapPill")));
    QCOMPARE(m_harness->root()->property("switchAnswers").toStringList(), QStringList{"pill"});
  }

  // A named pill names its label, so a screen test finds the text it shows; the dot takes the
  // size asked for, and the pill widens or narrows with it.
  void pillNamesItsLabelAndSizesItsDot() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* live = find("kitPill");
    QQuickItem* label = find("kitPillText");
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Live"));
    QQuickItem* dot = label->parentItem()->childItems().first();
    QCOMPARE(dot->width(), 7.0);
    const qreal width = live->width();
    live->setProperty("dotSize", 11);
    QTRY_COMPARE(dot->width(), 11.0);
    QCOMPARE(dot->height(), 11.0);
    QCOMPARE(dot->property("radius").toReal(), 5.5);
    QTRY_COMPARE(live->width(), width + 4);
  }

  void gradientBackgroundTakesNoSpaceWhenDark() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QCOMPARE(find("topWash")->height(), 0.0);
    brand()->setProperty("dark", false);
    QCOMPARE(find("topWash")->height(), 280.0);
    brand()->setProperty("dark", true);
  }

  void guideOpensAndDragsWithinItsLimits() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("openGuide", 0.0, 0.0);
    QQuickItem* sheet = find("glassGuide");
    QVERIFY(sheet);
    QCOMPARE(sheet->property("fraction").toDouble(), 0.7);
    QQuickItem* frame = sheet->findChild<QQuickItem*>(QStringLiteral("glassSheetFrame"));
    QTRY_COMPARE(frame->height(), 760 * 0.7);
    // Dragging up stops at the largest height.
    QPoint p = frame->mapToScene(QPointF(frame->width() / 2, 10)).toPoint();
    QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, p);
    for (int i = 1; i <= 30; ++i) QTest::mouseMove(&m_harness->view(), p - QPoint(0, i * 10));
    QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, p - QPoint(0, 300));
    QTRY_COMPARE(sheet->property("fraction").toDouble(), 0.9);
    // Dragging down below the smallest height closes it.
    p = frame->mapToScene(QPointF(frame->width() / 2, 10)).toPoint();
    QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, p);
    for (int i = 1; i <= 60; ++i) QTest::mouseMove(&m_harness->view(), p + QPoint(0, i * 10));
    QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, p + QPoint(0, 600));
    QTRY_VERIFY(!find("glassGuide"));
    call("openGuide", 0.85, 0.95);
    QCOMPARE(find("glassGuide")->property("fraction").toDouble(), 0.85);
    QCOMPARE(find("glassGuide")->property("maxFraction").toDouble(), 0.95);
  }

  // A drag that starts on the guide's content moves the sheet first: up, it grows to its largest
  // height before the list scrolls; down, the list goes back to its top before the sheet shrinks.
  void draggingTheContentResizesTheSheetBeforeItScrolls() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("openLongGuide");
    QQuickItem* sheet = settledSheet("glassGuide");
    QVERIFY(sheet);
    QQuickItem* frame = sheet->findChild<QQuickItem*>(QStringLiteral("glassSheetFrame"));
    QObject* list = sheet->property("scroller").value<QObject*>();
    QVERIFY(list);
    QVERIFY(list->property("contentHeight").toDouble() > 760);
    auto drag = [this](QPoint from, int dy) { dragBy(from, dy); };
    // In the middle of the sections, well inside the list.
    const QPoint inside = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();
    drag(inside, -60);
    QTRY_VERIFY(sheet->property("fraction").toDouble() > 0.75);
    QCOMPARE(list->property("contentY").toDouble(), 0.0);
    drag(frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint(), -300);
    QTRY_COMPARE(sheet->property("fraction").toDouble(), 0.9);
    const double scrolled = list->property("contentY").toDouble();
    QVERIFY(scrolled > 100);
    // Down by less than the list has scrolled: only the list moves.
    QTRY_VERIFY(!list->property("moving").toBool());
    const double before = list->property("contentY").toDouble();
    drag(frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint(), 60);
    QTRY_VERIFY(!list->property("moving").toBool());
    QCOMPARE(sheet->property("fraction").toDouble(), 0.9);
    QVERIFY(list->property("contentY").toDouble() < before);
    // Down far enough: back to the top, then smaller, then closed below the smallest height.
    drag(frame->mapToScene(QPointF(frame->width() / 2, 100)).toPoint(), 560);
    QTRY_VERIFY(!find("glassGuide"));
  }

  // The sheet's drag layer over a driven list lets a click through to a row's mouse area.
  void aRowInADrivenListTakesClicks() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("openScrolledRowSheet");
    QVERIFY(settledSheet("scrolledRowSheet"));
    QVERIFY(click(find("scrolledRow")));
    QTRY_COMPARE(m_harness->root()->property("scrolledRowClicks").toInt(), 1);
  }

  // Pointer handlers see a press that an item above them took: the sheet must keep its taps
  // from the screen beneath, and give the screen its own bindings back when it closes.
  void aTapOnASheetNeverReachesTheScreenBeneath() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QObject* fixture = m_harness->root();
    call("openRowSheet");
    QVERIFY(settledSheet("rowSheet"));
    QQuickItem* row = find("sheetRow");
    QVERIFY(find("underTap")->contains(find("underTap")->mapFromScene(row->mapToScene(QPointF(row->width() / 2, row->height() / 2)))));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(row));
    QTRY_COMPARE(fixture->property("sheetRowTaps").toInt(), 1);
    QCOMPARE(fixture->property("underTaps").toInt(), 0);
    QVERIFY(find("rowSheet"));  // a tap inside the frame is not a tap on the scrim

    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(210, 40));  // the scrim
    QTRY_VERIFY(!find("rowSheet"));
    QCOMPARE(fixture->property("underTaps").toInt(), 0);
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(210, 700));
    QTRY_COMPARE(fixture->property("underTaps").toInt(), 1);
    fixture->setProperty("underEnabled", false);
    QVERIFY(!find("underTap")->isEnabled());
  }

  // The handle is the sheet's text colour at alpha 50 over the sheet, centred, in both themes.
  void grabHandleTakesTheSheetsTextColour_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
  }
  void grabHandleTakesTheSheetsTextColour() {
    QFETCH(bool, dark);
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    call("openHandleSheet", dark);
    QVERIFY(settledSheet("handleSheet"));
    QQuickItem* handle = find("grabHandle");
    QQuickItem* sheet = find("handleSheet");
    QCOMPARE(handle->size(), QSizeF(34, 5));
    QCOMPARE(handle->mapToItem(sheet, QPointF(handle->width() / 2, 0)).x(), sheet->width() / 2);

    const QImage frame = m_harness->view().grabWindow();
    const QColor text = sheet->property("textColor").value<QColor>();
    const QRgb under = pixelOf(frame, handle->parentItem(), handle->x() - 20, handle->y() + 2);
    const QRgb got = pixelOf(frame, handle, 17, 2);
    const auto blend = [](int over, int base) { return base + (over - base) * 50 / 255; };
    const int want[] = {blend(text.red(), qRed(under)), blend(text.green(), qGreen(under)), blend(text.blue(), qBlue(under))};
    const int have[] = {qRed(got), qGreen(got), qBlue(got)};
    for (int channel = 0; channel < 3; ++channel)
      QVERIFY2(std::abs(have[channel] - want[channel]) <= 2,
               qPrintable(QStringLiteral("handle %1 over %2, want %3 %4 %5")
                              .arg(got, 0, 16).arg(under, 0, 16).arg(want[0]).arg(want[1]).arg(want[2])));
  }

  void switchingLanguageRebindsTextAndMirrors() {
    QCOMPARE(m_harness->show(uiKitFixture("UiKitFixture.qml")), QString());
    QQuickItem* text = find("boundText");
    QCOMPARE(text->property("text").toString(), QStringLiteral("OK"));
    QCOMPARE(find("mirrorProbe")->x(), 0.0);
    QVERIFY(l10n());
    l10n()->setProperty("language", QStringLiteral("fa"));
    QCOMPARE(text->property("text").toString(), QString::fromUtf8("باشه"));
    QCOMPARE(find("mirrorProbe")->x(), 410.0);
    // Urdu keeps Latin fonts but reads from the right like Persian and Arabic.
    l10n()->setProperty("language", QStringLiteral("ur"));
    QCOMPARE(find("mirrorProbe")->x(), 410.0);
    l10n()->setProperty("language", QStringLiteral("de"));
    QCOMPARE(find("mirrorProbe")->x(), 0.0);
    l10n()->setProperty("language", QStringLiteral("ar"));
    QCOMPARE(find("mirrorProbe")->x(), 410.0);
    l10n()->setProperty("language", QStringLiteral("en"));
    QCOMPARE(find("mirrorProbe")->x(), 0.0);
  }
};

BRELM_QTEST_MAIN(UiKitQmlTest)

#include "ui_kit_qml_test.moc"

}  // namespace BRELM_TEST_FILE
