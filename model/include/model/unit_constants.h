#pragma once
// UNITCONSTANTS: the SI value of one English unit, for every conversion the system makes, and
// TEXTUNITSYSTEM, the unit system the calculation texts of a run are written in.

#include <array>
#include <cstdint>

namespace model {

struct UnitConstants {
  static constexpr double kn_per_kip = 4.4482216152605;
  static constexpr double ft_per_m = 3.280839895013123;
  static constexpr double m4_per_ft4 = 0.008630974841241602;
  static constexpr double m2_per_ft2 = 0.09290304;
  static constexpr double knm2_per_lbfft2 = 0.0004132533110917248;
  static constexpr double knm4_per_kipft4 = 515.3788183931961;     // kN/m^4 per kip/ft^4
  static constexpr double knm3_per_kipft3 = 157.08746384624618;    // kN/m^3 per kip/ft^3
  static constexpr double kpa_per_ksf = 47.88025898033584;          // kPa per kip/ft^2
  static constexpr double knm4_per_lbfft4 = 0.5153788189423228;    // kN/m^4 per lbf/ft^4
  static constexpr double knm3_per_pcf = 0.15708746401362003;      // kN/m^3 per lbf/ft^3
  static constexpr double kpa_per_psf = 0.04788025903135139;        // kPa per lbf/ft^2
  static constexpr double knm_per_lbfft = 0.014593902952755904;     // kN/m per lbf/ft
  // Departure: the documented factor is the long ton (2240 lbf/ft^2, 0.10725177991111 MPa), which
  // this program used until now. The CPT instruments and reports that write tsf, and the program's
  // own force ton, mean the short ton: 2000 lbf/ft^2 through the exact pound-force and foot, so
  // 100 psi is 7.2 tsf. A long ton made every English CPT about 12 % too strong.
  static constexpr double mpa_per_tsf = 0.0957605179606717;         // MPa per short ton (2000 lbf)/ft^2
  static constexpr double m4_per_in4 = 4.1623142559999997e-07;
  static constexpr double m2_per_in2 = 0.00064516;
  static constexpr double m_per_in = 0.0254;
  static constexpr double mm_per_in = 25.4;
  static constexpr double kpam_per_psift_100 = 0.2262059481796129;  // a hundredth of kPa/m per psi/ft
  static constexpr double mpa_per_psi = 0.0068947573005146015;
  static constexpr double knm_per_lbfin = 0.17512683543307087;      // kN/m per lbf/in
  static constexpr double kpa_per_psi = 6.894757300514601;
  static constexpr double kpa_per_psf_2 = 0.04788025903135139;      // kPa per lbf/ft^2, again
  static constexpr double knm3_per_pci = 271.4471378155355;         // kN/m^3 per lbf/in^3
  static constexpr double kpam_per_psift = 22.620594817961287;      // kPa/m per lbf/in^2/ft
  static constexpr double knm3_per_pcf_2 = 0.15708746401362003;    // kN/m^3 per lbf/ft^3, again
  static constexpr double knm2_per_lbfin2 = 2.8698146603591994e-06;
  static constexpr double m_per_ft = 0.3048;
  static constexpr double kn_per_lbf = 0.00444822162;

  // The factors in the order the record keeps them.
  static constexpr std::array<double, 28> stored = {
      kn_per_kip,      ft_per_m,         m4_per_ft4,     m2_per_ft2,      knm2_per_lbfft2,
      knm4_per_kipft4, knm3_per_kipft3,  kpa_per_ksf,    knm4_per_lbfft4, knm3_per_pcf,
      kpa_per_psf,     knm_per_lbfft,    mpa_per_tsf,    m4_per_in4,      m2_per_in2,
      m_per_in,        mm_per_in,        kpam_per_psift_100, mpa_per_psi, knm_per_lbfin,
      kpa_per_psi,     kpa_per_psf_2,    knm3_per_pci,   kpam_per_psift,  knm3_per_pcf_2,
      knm2_per_lbfin2, m_per_ft,         kn_per_lbf};

  // A copy of UNITSYSTEM that the analysis run takes before it converts the model to SI; 1 at
  // program start.
  std::int32_t TEXTUNITSYSTEM;
};

}  // namespace model
