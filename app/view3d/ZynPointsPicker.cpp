#include "view3d/ZynPointsPicker.h"

#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkObjectFactory.h>
#include <vtkProp3DCollection.h>

vtkStandardNewMacro(ZynPointsPicker);

ZynPointsPicker::ZynPointsPicker()
    : m_pointIds(vtkSmartPointer<vtkIdList>::New())
    , m_distances(vtkSmartPointer<vtkDoubleArray>::New())
{ }

void ZynPointsPicker::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "Point Ids: ";
    for (vtkIdType i = 0; i < m_pointIds->GetNumberOfIds(); ++i)
        os << m_pointIds->GetId(i) << " ";
    os << "\n";
}

void ZynPointsPicker::Initialize()
{
    m_pointIds->Reset();
    m_distances->Reset();
    vtkPointPicker::Initialize();
}

double ZynPointsPicker::IntersectWithLine(const double p1[3], const double p2[3], double tol,
    vtkAssemblyPath* path, vtkProp3D* prop, vtkAbstractMapper3D* mapper)
{
    // Every prop is measured on its own: the global minimum is lifted for the
    // call and restored after it.
    const double globalMinimum = GlobalTMin;
    GlobalTMin = VTK_DOUBLE_MAX;
    const double t = vtkPointPicker::IntersectWithLine(p1, p2, tol, path, prop, mapper);
    GlobalTMin = globalMinimum;
    if (t >= VTK_DOUBLE_MAX)
        return t;
    const int index = Prop3Ds->IsItemPresent(prop);
    if (index == 0) {
        // The base appends the prop after this call, keeping the lists parallel.
        m_pointIds->InsertNextId(GetPointId());
        m_distances->InsertNextValue(t);
    } else if (t < m_distances->GetValue(index - 1)) {
        m_pointIds->SetId(index - 1, GetPointId());
        m_distances->SetValue(index - 1, t);
    }
    return t;
}
