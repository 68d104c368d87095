package Pellucor.JavaWrappers.ZX;

/** One hit of a search, as the search bridge delivers it. */
public class ZXResult {
  public final int index;
  public final String title;
  public final String text37;
  public final String text41;
  public final int year;  // years since 1900
  public final int month;  // 0-11
  public final int day;
  public final int hour;
  public final int minute;
  public final int second;
  public final String languageCode;
  public final String text39;
  public final String text43;
  public final int value15;
  public final int value23;

  public ZXResult(int index, String title, String text37, String text41, int year, int month,
      int day, int hour, int minute, int second, String languageCode, String text39,
      String text43, int value15, int value23) {
    this.index = index;
    this.title = title;
    this.text37 = text37;
    this.text41 = text41;
    this.year = year;
    this.month = month;
    this.day = day;
    this.hour = hour;
    this.minute = minute;
    this.second = second;
    this.languageCode = languageCode;
    this.text39 = text39;
    this.text43 = text43;
    this.value15 = value15;
    this.value23 = value23;
  }

  @Override
  public String toString() {
    return index + " " + title;
  }
}
