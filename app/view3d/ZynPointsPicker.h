// Point picker that keeps one nearest point per picked prop, not only the
// globally nearest one: point ids and distances run parallel to the picker's
// list of picked props.
#pragma once

#include <vtkPointPicker.h>
#include <vtkSmartPointer.h>

class vtkDoubleArray;
class vtkIdList;

class ZynPointsPicker : public vtkPointPicker
{
public:
    static ZynPointsPicker* New();
    vtkTypeMacro(ZynPointsPicker, vtkPointPicker);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    // One point id per prop of GetProp3Ds, in the same order.
    vtkIdList* GetPointIds() const { return m_pointIds; }
    vtkDoubleArray* GetDistances() const { return m_distances; }

protected:
    ZynPointsPicker();
    ~ZynPointsPicker() override = default;

    void Initialize() override;
    double IntersectWithLine(const double p1[3], const double p2[3], double tol, vtkAssemblyPath* path,
        vtkProp3D* prop, vtkAbstractMapper3D* mapper) override;

private:
    ZynPointsPicker(const ZynPointsPicker&) = delete;
    void operator=(const ZynPointsPicker&) = delete;

    vtkSmartPointer<vtkIdList> m_pointIds;
    vtkSmartPointer<vtkDoubleArray> m_distances;
};
