/*
 * Checks how sources and their rotations are mirrored in a ground plane, using planes whose images
 * can be worked out by hand. A position and a rotation row become a plane transform, that gives a
 * normal and a centre, and Mirror turns these into image positions and image transforms. The
 * reflection matrix and the refusal of incomplete plane rows are tested directly.
 */
#include "prediction/ZynImageSources.h"

#include "tests/support/NearCompare.h"

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <QtTest>

#include <cmath>

class TestImageSources : public QObject
{
    Q_OBJECT

private:
    // A failing QVERIFY returns from this helper alone; the caller carries on with its output
    // lists as they were.
    static void Images(const QVector<double>& planePositions, const QVector<double>& rotations,
        const QVector<double>& sources, const QVector<vtkSmartPointer<vtkTransform>>& transforms,
        QVector<double>& images, QVector<vtkSmartPointer<vtkTransform>>& imageTransforms)
    {
        const auto plane = ZynImageSources::GroundPlaneTransform(planePositions, rotations, 0);
        QVERIFY(plane);
        double normal[3], centre[3];
        QVERIFY(ZynImageSources::GroundPlane(plane, normal, centre));
        ZynImageSources::Mirror(normal, centre, sources, transforms, images, imageTransforms);
    }

    // QCOMPARE is relative for doubles, so a remainder of 1e-17 beside an expected 0 would fail
    // there.
    static tarvek::test::NearResult Near(const QVector<double>& a, const QVector<double>& b)
    {
        return tarvek::test::nearEach(a, b, 1e-9, tarvek::test::NearBound::AtMost);
    }

private slots:
    void mirrorsInGroundPlane()
    {
        auto s1 = vtkSmartPointer<vtkTransform>::New();
        s1->RotateZ(30.0);
        auto s2 = vtkSmartPointer<vtkTransform>::New();
        // A turn about z commutes with a reflection in z, one about x does not, so this source
        // tells R x S from S x R.
        s2->RotateX(-10.0);
        QVector<double> images;
        QVector<vtkSmartPointer<vtkTransform>> imageTransforms;
        Images({ 0, 0, 0 }, { 0, 0, 0 }, { 1, 2, 3, 0, 0, 5 }, { s1, s2 }, images, imageTransforms);
        TARVEK_VERIFY_NEAR(Near(images, { 1, 2, -3, 0, 0, -5 }));
        QCOMPARE(imageTransforms.size(), 2);
        // R x S for each source, with R = diag(1, 1, -1).
        vtkNew<vtkMatrix4x4> r;
        // A new vtkMatrix4x4 is the identity, so one element makes it R.
        r->SetElement(2, 2, -1.0);
        for (int k = 0; k < 2; ++k) {
            vtkNew<vtkMatrix4x4> expected;
            vtkMatrix4x4::Multiply4x4(r, (k == 0 ? s1 : s2)->GetMatrix(), expected);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    TARVEK_COMPARE_NEAR(
                        imageTransforms[k]->GetMatrix()->GetElement(i, j), expected->GetElement(i, j), 1e-12);
        }

        // Raised plane.
        Images({ 0, 0, 2 }, { 0, 0, 0 }, { 0, 0, 5 }, {}, images, imageTransforms);
        // The source is 3 above z = 2, its image 3 below: 2 - 3 = -1.
        TARVEK_VERIFY_NEAR(Near(images, { 0, 0, -1 }));
        // A plane tilted 90 degrees about y is the plane x = 4.
        Images({ 4, 0, 0 }, { 0, 90, 0 }, { 1, 0, 0 }, {}, images, imageTransforms);
        // From x = 1 to the plane is 3, so the image lies at 4 + 3 = 7.
        TARVEK_VERIFY_NEAR(Near(images, { 7, 0, 0 }));
    }

    void reflectionMatrix()
    {
        double plane[4] = { 0, 0, 2, 3 };
        vtkNew<vtkTransform> t;
        ZynImageSources::BuildReflectionTransform(plane, t);
        // The normal is scaled to length one in the caller's own array.
        QCOMPARE(plane[2], 1.0);
        QCOMPARE(t->GetMatrix()->GetElement(2, 2), -1.0);
        QCOMPARE(t->GetMatrix()->GetElement(0, 0), 1.0);
        // The fourth value is used as given, not divided by the old length 2: -2 * 3 = -6.
        QCOMPARE(t->GetMatrix()->GetElement(2, 3), -6.0);
        ZynImageSources::BuildReflectionTransform(plane, nullptr);
    }

    void missingPlaneRow()
    {
        // Three values hold row 0 alone. The next two lines try a rotation row that is one value
        // short and a negative row.
        QVERIFY(!ZynImageSources::GroundPlaneTransform({ 0, 0, 0 }, { 0, 0, 0 }, 1));
        QVERIFY(!ZynImageSources::GroundPlaneTransform({ 0, 0, 0 }, { 0, 0 }, 0));
        QVERIFY(!ZynImageSources::GroundPlaneTransform({ 0, 0, 0 }, { 0, 0, 0 }, -1));
    }
};

QTEST_GUILESS_MAIN(TestImageSources)
#include "tst_image_sources.moc"
