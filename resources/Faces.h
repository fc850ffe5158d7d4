#pragma once
// The program's pictures, all drawn here in code: the image button faces
// (numbered resources 101-144: an odd number is a released face, the next
// even number the same face pushed in) and the screens' backgrounds. The
// faces of the models' product buttons are each model's (its screens'
// registration enters them); the others are listed here.
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace zorvex::Faces {

// The released faces of the image buttons; the pressed face of each is the
// next number. The numbers missing here (107, 131-141) are the models'
// product buttons' faces.
enum ButtonFace : int {
    AboutFace = 101,
    CloseFace = 103,
    ExitFace = 105,
    CancelFace = 109,
    NextFace = 111,
    BackFace = 113,
    UploadFace = 115,
    FinishFace = 117,
    ConfigureFace = 119,
    OfflineManagerFace = 121,
    ReturnToProductsFace = 123,
    UpgradeFirmwareFace = 125,
    DeviceInformationFace = 127,
    SendFirmwareFileFace = 129,
    TrafficFace = 143,
};

// What sits on the left of a face beside its label.
enum class FacePicture { None, Gateway, Card };

// A face as it is drawn: its number (the released face's), label (a text
// that lasts as long as the program, such as a literal), size in pixels and
// picture.
struct FaceLook {
    ButtonFace released;
    const char* label;
    int width;
    int height;
    FacePicture picture;
};

// Enters a face that is not listed here (a model's product button's, by the
// number its model gives); one entered under the same number is replaced.
void RegisterFace(const FaceLook& look);

// Size in pixels of a face (released or pressed); an invalid size for a
// number that is not a face.
QSize FaceSize(int face);

// The label drawn on a face ("Next", "RM-HUB" ...); empty for a number that
// is not a face.
QString FaceLabel(int face);

// The face as a picture (drawn once, then kept). A null pixmap for a number
// that is not a face.
QPixmap Face(int face);

// The face's body without its label: the rounded, bevelled gradient,
// raised or pushed in, in `outer`. The image buttons' faces and the plain
// buttons (the application style) are drawn with it.
void DrawFaceBody(QPainter& p, const QRectF& outer, bool pressed);

// A screen's background picture. Known names: "Splash", "MainMenu",
// "ProductMenu", "About"; any other name gets the plain background the
// wizards and dialogs share.
QPixmap Background(const QString& screenName, QSize size);

// The framed panel that lies behind the COM port choice of the device main
// menu.
QPixmap PortPanel(QSize size);

}  // namespace zorvex::Faces
