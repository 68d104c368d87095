package Pellucor.JavaWrappers.ZX;

import Pellucor.Common.Language;
import java.util.Calendar;
import java.util.Date;
import java.util.Vector;

/** What a search asks for: query texts with relevances, filters and the window of results. */
public class ZXQuery {
  private static boolean m_Debug;

  /** One query text and its relevance. */
  private static final class QueryElement {
    final String text;
    final int relevance;

    QueryElement(String text, int relevance) {
      this.text = text;
      this.relevance = relevance;
    }
  }

  protected int m_MaxHits;
  protected boolean m_SearchSubDirs;
  protected boolean m_SortResults;
  protected int m_StartNumber;
  protected String m_DirFilter;
  protected String m_FileFilter;
  protected Vector<QueryElement> m_QueryElementVector = new Vector<>();
  protected String[] m_CollectionFilter = new String[0];
  protected Language[] m_LanguageFilter = new Language[0];
  protected Date m_DateFilter;

  public ZXQuery() {}

  public ZXQuery(int maxHits, int startNumber, String dirFilter, boolean searchSubDirs,
      String fileFilter, String[] collections, Language[] languages, Date dateFilter,
      boolean sortResults) {
    m_MaxHits = maxHits;
    m_StartNumber = startNumber;
    m_DirFilter = dirFilter;
    m_SearchSubDirs = searchSubDirs;
    m_FileFilter = fileFilter;
    setCollectionFilter(collections);
    setLanguageFilter(languages);
    m_DateFilter = dateFilter;
    m_SortResults = sortResults;
  }

  public ZXQuery(int maxHits, int startNumber, String dirFilter, boolean searchSubDirs,
      String fileFilter, String[] collections, Language[] languages, Date dateFilter,
      boolean sortResults, String query, int relevance) {
    this(maxHits, startNumber, dirFilter, searchSubDirs, fileFilter, collections, languages,
        dateFilter, sortResults);
    addQuery(query, relevance);
  }

  public void addQuery(String text, int relevance) {
    m_QueryElementVector.addElement(new QueryElement(text, relevance));
  }

  public int getNumQueryElements() {
    return m_QueryElementVector.size();
  }

  public String getQueryString(int index) {
    return m_QueryElementVector.elementAt(index).text;
  }

  public int getQueryRelevance(int index) {
    return m_QueryElementVector.elementAt(index).relevance;
  }

  public int getNumCollectionFilters() {
    return m_CollectionFilter.length;
  }

  public String getCollectionFilter(int index) {
    return m_CollectionFilter[index];
  }

  public void setCollectionFilter(String[] collections) {
    m_CollectionFilter = collections == null ? new String[0] : collections.clone();
  }

  public int getNumLanguageFilters() {
    return m_LanguageFilter.length;
  }

  public Language getLanguageFilter(int index) {
    return m_LanguageFilter[index];
  }

  public void setLanguageFilter(Language[] languages) {
    m_LanguageFilter = languages == null ? new Language[0] : languages.clone();
  }

  public Date getDateFilter() {
    return m_DateFilter;
  }

  public void setDateFilter(Date date) {
    m_DateFilter = date;
  }

  private int dateField(int field) {
    Calendar calendar = Calendar.getInstance();
    calendar.setTime(m_DateFilter);
    return calendar.get(field);
  }

  /** Years since 1900, as Date counts them; -1 without a date filter. */
  public int getDateFilterYear() {
    return m_DateFilter == null ? -1 : dateField(Calendar.YEAR) - 1900;
  }

  /** 0-11. */
  public int getDateFilterMonth() {
    return m_DateFilter == null ? -1 : dateField(Calendar.MONTH);
  }

  public int getDateFilterDay() {
    return m_DateFilter == null ? -1 : dateField(Calendar.DAY_OF_MONTH);
  }

  public int getDateFilterHours() {
    return m_DateFilter == null ? -1 : dateField(Calendar.HOUR_OF_DAY);
  }

  public int getDateFilterMinutes() {
    return m_DateFilter == null ? -1 : dateField(Calendar.MINUTE);
  }

  public int getDateFilterSeconds() {
    return m_DateFilter == null ? -1 : dateField(Calendar.SECOND);
  }

  public String getDirectoryFilter() {
    return m_DirFilter;
  }

  public void setDirectoryFilter(String dirFilter) {
    m_DirFilter = dirFilter;
  }

  public String getFileFilter() {
    return m_FileFilter;
  }

  public void setFileFilter(String fileFilter) {
    m_FileFilter = fileFilter;
  }

  public boolean getIncludeSubDirs() {
    return m_SearchSubDirs;
  }

  public void setIncludeSubDirs(boolean searchSubDirs) {
    m_SearchSubDirs = searchSubDirs;
  }

  public int getResultNumHits() {
    return m_MaxHits;
  }

  public void setResultNumHits(int maxHits) {
    m_MaxHits = maxHits;
  }

  public boolean getResultSortedFlag() {
    return m_SortResults;
  }

  public void setResultSortedFlag(boolean sortResults) {
    m_SortResults = sortResults;
  }

  public int getResultStartNumber() {
    return m_StartNumber;
  }

  public void setResultStartNumber(int startNumber) {
    m_StartNumber = startNumber;
  }

  public void showObjectState() {
    if (!m_Debug) return;
    System.err.println("ZXQuery: " + m_QueryElementVector.size() + " texts, hits " + m_MaxHits
        + " from " + m_StartNumber);
  }
}
