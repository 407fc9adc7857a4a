// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clientarea.h"
#include "form1.h"
#include "marker.h"
#include "namedchild.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "textlabel.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// The main window's controls and the diagram's elements, found by their names
// as a test drives them.
struct MainWindowControls {
    // Looks every control up once, so the form must already hold them under these exact object
    // names. The template argument of each lookup matches the type of the member it fills.
    // Initialisers run in the order the members are declared below, and none reads another member.
    explicit MainWindowControls(const Form1 &form)
        : client(qobject_cast<ClientArea *>(form.centralWidget()))
        , Pic1(namedChild<SurfaceFrame>(form, "Pic1"))
        , Label1(namedChild<TextLabel>(form, "Label1"))
        , Label2(namedChild<TextLabel>(form, "Label2"))
        , Label3(namedChild<TextLabel>(form, "Label3"))
        , Label4(namedChild<TextLabel>(form, "Label4"))
        , Label5(namedChild<TextLabel>(form, "Label5"))
        , Label6(namedChild<TextLabel>(form, "Label6"))
        , Label7(namedChild<TextLabel>(form, "Label7"))
        , Label8(namedChild<TextLabel>(form, "Label8"))
        , Label9(namedChild<TextLabel>(form, "Label9"))
        , Shape1(namedChild<ShapeWidget>(form, "Shape1"))
        , Shape2(namedChild<ShapeWidget>(form, "Shape2"))
        , Shape3(namedChild<ShapeWidget>(form, "Shape3"))
        , Line1(namedChild<ShapeWidget>(form, "Line1"))
        , Line2(namedChild<ShapeWidget>(form, "Line2"))
        , Line3(namedChild<ShapeWidget>(form, "Line3"))
        , Line4(namedChild<ShapeWidget>(form, "Line4"))
        , Line5(namedChild<ShapeWidget>(form, "Line5"))
        , Line6(namedChild<ShapeWidget>(form, "Line6"))
        , bal1(namedChild<Marker>(form, "bal1"))
        , bal2(namedChild<Marker>(form, "bal2"))
        , Option1(namedChild<QPushButton>(form, "Option1"))
        , Option2(namedChild<QPushButton>(form, "Option2"))
        , Option3(namedChild<QPushButton>(form, "Option3"))
        , Command1(namedChild<QPushButton>(form, "Command1"))
        , Command2(namedChild<QPushButton>(form, "Command2"))
        , menyu(namedChild<QMenu>(form, "меню"))
        , novayaekg(namedChild<QAction>(form, "новаяэкг"))
        , raschety(namedChild<QAction>(form, "расчеты"))
        , teoriya(namedChild<QAction>(form, "теория"))
        , oprogra(namedChild<QAction>(form, "опрогра")) {
        // qobject_cast gives null both when there is no central widget and when it is of another
        // class, so one test covers both. It runs after all the lookups, and qFatal ends the test
        // program.
        if (!client) {
            qFatal("the main window's own area is not its central widget");
        }
    }

    // Borrowed pointers: nothing here deletes them, so the form must outlive this struct. They
    // have no default values, so a member added without its own initialiser above would be left
    // indeterminate.
    ClientArea *client;
    SurfaceFrame *Pic1;
    TextLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    ShapeWidget *Shape1, *Shape2, *Shape3;
    // The same class as the shapes above, so only the object name tells a line from a shape.
    ShapeWidget *Line1, *Line2, *Line3, *Line4, *Line5, *Line6;
    Marker *bal1, *bal2;
    QPushButton *Option1, *Option2, *Option3;
    QPushButton *Command1, *Command2;
    // From here on the object names are Cyrillic and the members Latin: "меню" is found as menyu.
    QMenu *menyu;
    QAction *novayaekg, *raschety, *teoriya, *oprogra;
};
