#pragma once
// Nested vector shorthands: TarvoVec<T>::dim1 is std::vector<T>,
// TarvoVec<T>::dim2 is std::vector<std::vector<T>>.
#include <vector>

template <typename T>
struct TarvoVec
{
    typedef std::vector<T> dim1;
    typedef std::vector<std::vector<T>> dim2;
};
